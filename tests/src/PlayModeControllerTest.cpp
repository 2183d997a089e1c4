/*
 * Checks what each play mode means for autoplay and for two-row text, and which change events
 * setting it raises. Both tests expect autoplay as the starting mode, so a mode set in one must
 * not reach the other.
 */
#include <gtest/gtest.h>
#include "AppFixture.h"
#include "controller/PlayModeController.h"
#include "runtime/core/EventRecorder.h"

class PlayModeControllerTest : public AppFixture {};

TEST_F(PlayModeControllerTest, ModesAndWhatTheyMean) {
    PlayModeController& modes = PlayModeController::instance();
    EXPECT_EQ(modes.playMode(), "autoplayMode") << "before any cover button";
    EXPECT_TRUE(modes.isCloudShowed());
    struct Case {
        const char* mode;
        bool autoplay, twoRows;
    };
    // An unknown or empty mode is accepted: it is not autoplay, yet keeps two rows, because only
    // "readMyselfMode" turns them off.
    for (auto c : {Case{"autoplayMode", true, true}, Case{"listenAndPlayMode", false, true},
                   Case{"readMyselfMode", false, false}, Case{"danceMode", false, true}, Case{"", false, true}}) {
        modes.setPlayMode(c.mode);
        EXPECT_EQ(modes.isAutoplay(), c.autoplay) << c.mode;
        EXPECT_EQ(modes.isTwoRowText(), c.twoRows) << c.mode;
    }
}

TEST_F(PlayModeControllerTest, ThePlayModeIsObservable) {
    PlayModeController& modes = PlayModeController::instance();
    rt::EventRecorder recorder;
    recorder.listen(modes, rt::PropertyChangeEvent::PROPERTY_CHANGE);
    modes.setPlayMode(BookPlayMode::READ_MYSELF);
    // Setting the same mode again must raise no event, so three calls leave two recorded lines.
    modes.setPlayMode(BookPlayMode::READ_MYSELF);
    modes.setPlayMode(BookPlayMode::AUTOPLAY);
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"propertyChange playMode autoplayMode -> readMyselfMode",
                                                          "propertyChange playMode readMyselfMode -> autoplayMode"}));
}
