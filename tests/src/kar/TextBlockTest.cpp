/*
 * Drives single text blocks through reading positions and checks when they light up and when they
 * announce an event. Positions and start times are in the same unit, and a block lights only when
 * the position is strictly past its start. Announcements go out through the shared text
 * controller, where a recorder counts them, so the count runs on across the blocks of a test.
 */
#include <gtest/gtest.h>
#include <memory>
#include "kar/controllers/TextController.h"
#include "kar/controls/TextBlock.h"
#include "kar/events/TextControllerEvent.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/SharedInstance.h"

class TextBlockTest : public ::testing::Test {
protected:
    void TearDown() override { rt::SharedInstances::resetAll(); }

    static std::shared_ptr<TextBlockVO> record(double start, bool event) {
        auto r = std::make_shared<TextBlockVO>();
        r->text = "kite";
        r->textBlockStartTime = start;
        r->placeForEvent = event;
        if (event) r->KeyframeWord = "rain";
        return r;
    }
    // "lit" or "plain", and the announcements so far.
    std::string after(TextBlock& block, double t) {
        block.setPosition(t);
        const bool lit = block.color() == rt::Color::rgb(TextBlock::HIGHLIGHT_COLOR);
        // Colour and read flag have to agree after each position.
        EXPECT_EQ(lit, block.readed());
        return std::string(lit ? "lit" : "plain") + " " + std::to_string(rec.count(TextControllerEvent::EVENT_BLOCK_REACHED));
    }
    rt::EventRecorder rec;
};

TEST_F(TextBlockTest, APositionPastTheStartHighlightsAndAnEventUnitAnnouncesFirst) {
    rec.listen(TextController::instance(), {TextControllerEvent::EVENT_BLOCK_REACHED, TextControllerEvent::READ_FINISHED});
    TextBlock plain(record(1.5, false));
    EXPECT_EQ(plain.styleName(), "customStyle");
    struct Step {
        double t;
        const char* expected;
    };
    for (auto s : {Step{0, "plain 0"}, Step{1.5, "plain 0"}, Step{1.5001, "lit 0"}, Step{9, "lit 0"}, Step{1.5, "plain 0"},
                   Step{2, "lit 0"}, Step{0, "plain 0"}})
        EXPECT_EQ(after(plain, s.t), s.expected) << s.t;

    // An event unit needs two positions past its start: 1.6 announces it and leaves it plain, 1.7
    // lights it. Going back to 0 makes it plain but does not arm it again, so 2 lights it at once
    // and the count stays at 1.
    TextBlock event(record(1.5, true));
    for (auto s : {Step{1.5, "plain 0"}, Step{1.6, "plain 1"}, Step{1.7, "lit 1"}, Step{0, "plain 1"}, Step{2, "lit 1"}})
        EXPECT_EQ(after(event, s.t), s.expected) << s.t;
    event.setBlockEventProcessed(false);
    EXPECT_EQ(after(event, 2), "lit 2") << "armed again: announced, and the colour stays as it was";
    EXPECT_EQ(after(event, 2.1), "lit 2");
    ASSERT_EQ(rec.events().size(), 2u);
    const auto* reached = rec.at<TextControllerEvent>(0);
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->blockData(), event.record());
    EXPECT_FALSE(reached->bubbles());
    EXPECT_TRUE(reached->cancelable());

    // The 2 is carried over from the event unit; this block announces nothing.
    TextBlock early(record(-1, false));
    EXPECT_EQ(after(early, 0), "lit 2") << "a start below 0 is passed by 0";
}
