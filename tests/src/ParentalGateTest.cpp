/*
 * Drives the popup that asks for three digits before an action may go on, with taps, keys and a
 * long run of random taps. The fixture gives the gate a callback that raises `passed`, so a test
 * reads the outcome from that counter together with ParentalGate::shown(). A gate must be gone
 * before another can open, so the loops close or finish each one before asking again.
 */
#include <gtest/gtest.h>
#include <random>
#include "HomeScreensFixture.h"
#include "popup/ParentalGate.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/ui/PopUpManager.h"

class ParentalGateTest : public HomeScreensFixture {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        ParentalGate::seed(28);
    }
    // Returns null in two cases that differ in the counter: with a gate already up the callback
    // does not run, with the gate switched off it runs at once.
    std::shared_ptr<ParentalGate> ask() {
        auto gate = ParentalGate::ask([this] { ++passed; });
        app->validateNow();
        if (gate) gate->validateNow();
        return gate;
    }
    void answer(const ParentalGate& gate) {
        // Walks a copy of the digits, since each tap acts on the gate that owns the list.
        for (int d : std::vector<int>(gate.answer())) tapOn(*gate.key(d));
    }
    int passed = 0;
};

TEST_F(ParentalGateTest, TheRightDigitsInOrderPassOnceAndEachShowingAsksAnew) {
    startApp();
    auto gate = ask();
    ASSERT_TRUE(gate);
    EXPECT_EQ(ParentalGate::shown(), gate);
    EXPECT_EQ(gate->question(), ParentalGate::questionFor(gate->answer()));
    EXPECT_FALSE(ask()) << "one gate at a time";
    answer(*gate);
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(ParentalGate::shown());
    EXPECT_EQ(gate->stage(), nullptr);
    // The test's own pointer keeps the gate alive off the stage, so its keys can still be tapped.
    answer(*gate);
    EXPECT_EQ(passed, 1) << "a finished gate takes no more answers";

    std::set<std::vector<int>> questions;
    for (int i = 0; i < 8; ++i) {
        auto next = ask();
        questions.insert(next->answer());
        next->close();
    }
    // Eight showings must give at least five different questions; repeats are allowed.
    EXPECT_GT(questions.size(), 4u);
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentalGateTest, QuestionsSpellTheDigits) {
    EXPECT_EQ(ParentalGate::questionFor({7, 2, 5}), "Tap seven, two, five");
    EXPECT_EQ(ParentalGate::questionFor({0, 0, 9}), "Tap zero, zero, nine");
}

TEST_F(ParentalGateTest, AWrongDigitOrTheCloseButtonEndsItUnpassed) {
    startApp();
    for (bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "wrong digit");
        auto gate = ask();
        ASSERT_TRUE(gate);
        tapOn(*gate->key(gate->answer()[0]));
        EXPECT_EQ(gate->progress(), std::to_string(gate->answer()[0]) + " ? ?");
        if (byClose)
            tapOn(*gate->closeButton());
        else
            tapOn(*gate->key((gate->answer()[1] + 1) % 10));
        EXPECT_FALSE(ParentalGate::shown());
        EXPECT_EQ(rt::PopUpManager::instance().count(), 0);
        EXPECT_EQ(passed, 0);
    }
}

TEST_F(ParentalGateTest, TheKeyboardAnswersAndClosesToo) {
    startApp();
    auto gate = ask();
    for (int d : std::vector<int>(gate->answer())) backend->key(rt::KeyboardEvent::DIGIT_0 + static_cast<unsigned>(d));
    EXPECT_EQ(passed, 1);
    for (unsigned closing : {rt::KeyboardEvent::ESCAPE, rt::KeyboardEvent::BACKSPACE, rt::KeyboardEvent::HOME}) {
        gate = ask();
        backend->key(closing);
        EXPECT_FALSE(ParentalGate::shown()) << closing;
    }
    gate = ask();
    // Five further on cannot be the right first digit: 7 gives 2, and 2 gives 7.
    backend->key(rt::KeyboardEvent::DIGIT_0 + static_cast<unsigned>((gate->answer()[0] + 5) % 10));
    EXPECT_FALSE(ParentalGate::shown());
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentalGateTest, AKioskSwitchesItOff) {
    startApp();
    std::string error;
    ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::PARENTAL_GATE, "off", error));
    EXPECT_FALSE(ask());
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(rt::PopUpManager::instance().count(), 0);
    EXPECT_FALSE(DeploymentSettings::isOfForm(DeploymentSettings::PARENTAL_GATE, "no"));
    DeploymentSettings::instance().reload();
    EXPECT_TRUE(ParentalGate::isEnabled()) << "on by default";
}

// A child tapping anywhere on the screen until the gate goes away, many
// times over: the share of tries that get through.
TEST_F(ParentalGateTest, RandomTappingPassesAtMostOnceInAHundredTries) {
    startApp();
    constexpr int TRIES = 1500;
    std::mt19937 taps(7);
    std::uniform_real_distribution<double> x(0, 1280), y(0, 800);
    long tapsMade = 0;
    for (int i = 0; i < TRIES; ++i) {
        auto gate = ask();
        ASSERT_TRUE(gate);
        // The budget of 300,000 taps is shared by the 1,500 tries, so a gate that never closes
        // fails the assertion below instead of hanging the test.
        while (ParentalGate::shown() && tapsMade < 200L * TRIES) {
            backend->tap(x(taps), y(taps));
            ++tapsMade;
        }
        ASSERT_FALSE(ParentalGate::shown()) << "random taps always end a gate";
        backend->advanceMs(100); // the clicks end
    }
    std::cout << "random tapping: " << passed << " of " << TRIES << " tries passed, " << tapsMade << " taps\n";
    // One per cent in whole numbers: 15 passes of 1,500 are accepted, 16 are not.
    EXPECT_LE(passed * 100, TRIES);
}
