/*
 * Feeds keys, minimising and a window resize into a headless backend, then compares what recorders
 * on the stage, a box and the application heard. All input goes in before the checks, so each
 * record also proves the order of its events.
 */
#include <gtest/gtest.h>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/KeyboardEvent.h"

using namespace rt;

TEST(HeadlessInput, KeysFocusWindowStateAndResizeReachTheirListeners) {
    NativeApplication::instance().resetForTests();
    HeadlessBackend backend(200, 100);
    auto box = std::make_shared<FilledRect>(10, 10, Color{});
    backend.stage().addChild(box);
    EventRecorder onStage, onBox, onApp;
    onStage.listen(backend.stage(), {KeyboardEvent::KEY_DOWN, DisplayEvent::RESIZE});
    onBox.listen(*box, KeyboardEvent::KEY_DOWN);
    onApp.listen(NativeApplication::instance(), {NativeApplication::ACTIVATE, NativeApplication::DEACTIVATE});

    // Nothing has been given the focus yet, so the stage hears this key and the box does not.
    backend.key(KeyboardEvent::BACK);
    backend.stage().setFocus(box);
    backend.key(KeyboardEvent::SPACE); // goes to the focus and bubbles to the stage
    backend.setMinimized(true);
    backend.setMinimized(true); // no change, no second event
    backend.setMinimized(false);
    backend.resize(300, 150); // the window; the stage keeps its size

    // The recorder listens for RESIZE too, so its absence here shows that resizing the window sent
    // the stage none.
    EXPECT_EQ(onStage.lines(), (std::vector<std::string>{"keyDown 16777238", "keyDown 32"}));
    EXPECT_EQ(onBox.lines(), (std::vector<std::string>{"keyDown 32"}));
    EXPECT_EQ(onApp.types(), (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_EQ(backend.stage().stageWidth(), 200);
}
