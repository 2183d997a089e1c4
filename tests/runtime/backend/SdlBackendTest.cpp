#include <gtest/gtest.h>
#include <SDL.h>
#include <string>
#include <vector>
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/NativeApplication.h"

using namespace rt;

// What may wait for the first frame runs once, in the order given, after the
// first turn (where start-up builds what that frame shows) and its frame.
TEST(SdlBackend, WorkForAfterTheFirstFrameRunsOnceRightAfterIt) {
    NativeApplication::instance().resetForTests();
    SdlBackend window(160, 100, "after");
    if (!window.ok()) GTEST_SKIP() << "no window on this machine: " << window.error();
    std::vector<std::string> seen;
    window.loop().callLater(ms(0), [&] { seen.push_back("first turn"); });
    window.afterFirstFrame([&] { seen.push_back("first work"); });
    window.afterFirstFrame([&] {
        seen.push_back("second work");
        // A few more turns and frames, then the end.
        window.loop().callLater(ms(100), [] { NativeApplication::instance().exit(0); });
    });
    EXPECT_EQ(window.run({}), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"first turn", "first work", "second work"}));
    NativeApplication::instance().resetForTests();
}

// The app goes to the background when its window is minimised or hidden;
// losing the keyboard focus to another window leaves it reading.
TEST(SdlBackend, AMinimisedOrHiddenWindowDeactivatesTheAppAndALostFocusDoesNot) {
    NativeApplication::instance().resetForTests();
    SdlBackend window(160, 100, "activity");
    if (!window.ok()) GTEST_SKIP() << "no window on this machine: " << window.error();
    window.run({2, ""}); // the window's own first events
    EventRecorder seen;
    seen.listen(NativeApplication::instance(), {NativeApplication::ACTIVATE, NativeApplication::DEACTIVATE});
    const auto send = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
        window.run({window.stage().frameCount() + 1, ""});
        return NativeApplication::instance().isActive();
    };
    EXPECT_TRUE(send(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(send(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(send(SDL_WINDOWEVENT_FOCUS_GAINED)) << "focus alone does not bring it back";
    EXPECT_TRUE(send(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(send(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(send(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(seen.types(), (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate"}));
    NativeApplication::instance().resetForTests();
}
