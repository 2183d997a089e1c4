/*
 * Drives the one TextController through page readings on a headless stage and checks which units
 * are lit, which line is shown, what is announced and when the reading ends. A test usually calls
 * open(), which sets mode and voice, runs init() and waits for the decoder in real time; after
 * that only advanceMs and advanceFrames move the virtual clock. The state is read back as short
 * strings from lit(), litBefore(), shownLines() and eventNames(), so one comparison covers a whole
 * page. Tests that need a damaged or incomplete install call installOnly() before open().
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "src/AppFixture.h"
#include "controller/PlayModeController.h"
#include "enum/BookPlayMode.h"
#include "enum/EmbededResources.h"
#include "kar/controllers/TextController.h"
#include "kar/data/JSONTextParser.h"
#include "kar/events/TextControllerEvent.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/Log.h"
#include "runtime/core/PropertyChangeEvent.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/LabelStyle.h"
#include "runtime/ui/VerticalLayout.h"
#include "vo/ApplicationVO.h"
#include "support/WorkerWait.h"

namespace {
// One frame at 24 frames a second, about 41.67 ms. The loops below count frames at the same rate,
// so 60 * 24 of them make a minute.
constexpr double FRAME_MS = 1000.0 / 24;
}

// The app on a headless stage, the text container in a 900 px cloud, the
// controller's announcements recorded.
class TextControllerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startApp();
        EmbededResources::resetForTests();
        cloud = std::make_shared<rt::Group>();
        cloud->setWidth(900);
        backend->stage().addChild(cloud);
        // Only the two announcements are recorded here. The test that checks property changes adds
        // that type itself, which lets another compare rec.types() with a list holding nothing but
        // the end.
        rec.listen(text(), {TextControllerEvent::EVENT_BLOCK_REACHED, TextControllerEvent::READ_FINISHED});
    }
    void TearDown() override {
        AppFixture::TearDown();
        EmbededResources::resetForTests();
    }

    TextController& text() { return TextController::instance(); }

    void open(const std::string& page, const char* mode, bool male, bool waitForLoad = true) {
        // Mode and voice come before init, since a voice changed afterwards leaves the current
        // page as it is until the next init. A test may call open again; it works on the same
        // controller, container and cloud.
        PlayModeController::instance().setPlayMode(mode);
        text().setUseMaleVoice(male);
        cloud->addChild(text().getTextContainer());
        text().init(page);
        if (waitForLoad) waitLoaded();
    }
    // Lets the decoder's answers in; virtual time stands still meanwhile.
    void waitLoaded() {
        // A failed load counts as an answer too, so pages without a narration get past the wait.
        // An ASSERT in a helper leaves only the helper, and the test goes on after it.
        ASSERT_TRUE(WorkerWait::until(
            backend->loop(), [&] { return text().soundLoaded() || text().audioPlayer()->loadFailed(); }, "the narration"));
    }
    // One character per unit: 1 lit, 0 plain.
    std::string lit() const {
        std::string out;
        for (const auto& b : TextController::instance().blocks()) out += b->readed() ? '1' : '0';
        return out;
    }
    // The indices of the lines in the container.
    std::string shownLines() const {
        std::string out;
        const auto& lines = TextController::instance().lines();
        // Lines are matched by identity and listed in the container's order, for example "2", or
        // "2 3" if two were shown at once. Children that are not lines are left out.
        for (const auto& child : TextController::instance().getTextContainer()->children())
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == child) out += (out.empty() ? "" : " ") + std::to_string(i);
        return out;
    }
    // The units whose start lies before ms of the narration, as lit() shows them.
    std::string litBefore(double ms) const {
        std::string out;
        // A unit that starts exactly at ms still counts as unlit. The extra frame an event unit
        // takes is not allowed for, so ms should not fall just after the start of one.
        for (const auto& b : TextController::instance().blocks())
            out += b->record()->textBlockStartTime * 1000 < ms ? '1' : '0';
        return out;
    }
    std::vector<std::string> recordedEvents() const {
        std::vector<std::string> names;
        for (const auto& b : TextController::instance().blocks())
            if (b->record()->placeForEvent) names.push_back(*b->record()->KeyframeWord);
        return names;
    }
    std::string allLit() const { return std::string(TextController::instance().blocks().size(), '1'); }
    std::string noneLit() const { return std::string(TextController::instance().blocks().size(), '0'); }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        // Events of another type or without block data are passed over, so the announced end adds
        // no name.
        for (size_t i = 0; i < rec.events().size(); ++i)
            if (auto* e = rec.at<TextControllerEvent>(i); e && e->blockData()) names.push_back(*e->blockData()->KeyframeWord);
        return names;
    }
    // A fresh install folder holding only the given files (path -> bytes, or a source file to copy).
    void installOnly(const std::vector<std::pair<std::string, std::string>>& texts,
                     const std::vector<std::pair<std::string, std::filesystem::path>>& copies) {
        const auto root = storage / "install";
        for (const auto& [path, bytes] : texts) {
            std::filesystem::create_directories((root / path).parent_path());
            // The stream is a temporary, so the file is closed and complete when the statement
            // ends. It would not create the folder itself, hence the line before.
            std::ofstream(root / path, std::ios::binary) << bytes;
        }
        for (const auto& [path, from] : copies) {
            std::filesystem::create_directories((root / path).parent_path());
            // copy_file throws if the target exists, so a path can be installed only once per
            // test.
            std::filesystem::copy_file(from, root / path);
        }
        // Switched only after the files are in place. Callers take their copy sources from the
        // previous install folder, so they must ask for it before this call.
        rt::AppFolders::instance().setInstallFolder(root);
        EmbededResources::resetForTests();
    }

    std::shared_ptr<rt::Group> cloud;
    rt::EventRecorder rec;
};

// Page 1 read start to end in each mode and voice: units light in order on
// the last frame before their start is heard (an event unit one frame later,
// after its announcement), every event unit is announced once, one-line mode
// turns through every line, the end is announced once.
TEST_F(TextControllerTest, ReadsPage1StartToEndInEachModeAndVoice) {
    struct Case {
        const char* mode;
        bool male;
    };
    for (auto c : {Case{BookPlayMode::LISTEN_AND_PLAY, true}, Case{BookPlayMode::AUTOPLAY, false},
                   Case{BookPlayMode::READ_MYSELF, true}, Case{BookPlayMode::READ_MYSELF, false}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.male ? " male" : " female"));
        // The four runs share one recorder and one controller; without this the counts and names
        // of earlier runs would add up.
        rec.clear();
        open("Page1", c.mode, c.male);
        const bool oneLine = std::string(c.mode) != BookPlayMode::READ_MYSELF;
        const auto& blocks = text().blocks();
        ASSERT_EQ(blocks.size(), text().pageVO()->textBlockList.size());
        ASSERT_GE(blocks.size(), 16u);
        const std::vector<std::string> expectedEvents = recordedEvents();
        ASSERT_FALSE(expectedEvents.empty());
        size_t lineEnds = 0;
        // A marked unit is the last of its line, so three marks make four lines. READ_MYSELF keeps
        // all units in a single line that wraps.
        for (const auto& b : blocks) lineEnds += b->record()->placeForLineBreak;
        ASSERT_EQ(text().lines().size(), oneLine ? lineEnds + 1 : 1u);
        EXPECT_EQ(shownLines(), "0");
        EXPECT_EQ(lit(), noneLit());

        text().startRead();
        // startRead waits 1000 ms before it plays; one millisecond less must not be enough.
        backend->advanceMs(999);
        EXPECT_FALSE(text().playing());
        backend->advanceMs(1);
        EXPECT_TRUE(text().playing());

        std::string seenLines = "0";
        size_t litBefore = 0;
        // Bounded to a minute of virtual time, so a reading that never ends fails the checks below
        // instead of hanging.
        for (int frame = 0; frame < 60 * 24 && rec.count(TextControllerEvent::READ_FINISHED) == 0; ++frame) {
            backend->advanceFrames(1);
            const std::string now = lit();
            // The length of the lit run at the front, 3 for "11100". Rebuilding the string from
            // that count shows that no unit was skipped.
            const size_t count = now.find('0') == std::string::npos ? now.size() : now.find('0');
            ASSERT_EQ(now, std::string(count, '1') + std::string(now.size() - count, '0')) << "in order";
            if (rec.count(TextControllerEvent::READ_FINISHED)) break;
            const double heard = text().readingPositionMs() + FRAME_MS; // the frame stays until the next
            for (size_t i = litBefore; i < count; ++i) {
                // A unit at 1000 ms lit while the position is 990 has late = 31.67 and passes. At
                // position 950 it would be -8.33, which is too early because another frame still
                // comes before the start. An event unit may take up to two frames, 83.33 ms, as it
                // is announced first.
                const double late = heard - blocks[i]->record()->textBlockStartTime * 1000;
                const double allowed = blocks[i]->record()->placeForEvent ? 2 * FRAME_MS : FRAME_MS;
                EXPECT_GT(late, 0) << i;
                EXPECT_LE(late, allowed + 0.01) << i;
            }
            litBefore = count;
            if (oneLine && count > 0) {
                // The newest lit unit must sit in the line on show, so the highlight cannot run
                // ahead of the turning.
                EXPECT_EQ(blocks[count - 1]->parent(), text().lines()[text().firstShownLine()].get());
                const std::string shown = shownLines();
                // Compares with the last entry only: "2" for "0 1 2". Without a blank, rfind gives
                // npos, and npos + 1 wraps to 0, so the whole string is taken. Two lines shown at
                // once would be added together and break the comparison with everyLine.
                if (shown != seenLines.substr(seenLines.rfind(' ') + 1)) seenLines += " " + shown;
            }
        }
        EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 1u);
        EXPECT_EQ(rec.types().back(), TextControllerEvent::READ_FINISHED);
        EXPECT_EQ(eventNames(), expectedEvents);
        EXPECT_EQ(lit(), allLit());
        EXPECT_FALSE(text().playing());
        EXPECT_TRUE(text().textFinished());
        std::string everyLine = "0";
        for (size_t i = 1; i <= lineEnds; ++i) everyLine += " " + std::to_string(i);
        if (oneLine) EXPECT_EQ(seenLines, everyLine) << "turned one line at a time";
        else EXPECT_EQ(shownLines(), "0");
        // Time running on after the end must not announce it a second time.
        backend->advanceMs(3000);
        EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 1u);
    }
}

// The slower reading opens the slower files of the voice; with the highlight
// off the units are read (and announced) as ever but stay plain, and
// switching it on lights the ones already read.
TEST_F(TextControllerTest, TheSlowerReadingAndTheHighlightSwitchedOff) {
    EXPECT_EQ(TextController::pageTextName("Page3", false, true), "PAGE3_F_SLOW");
    EXPECT_EQ(TextController::narrationUrl("Page3", true, true), "assets/sound/Page3_slow.mp3");
    // Both switches are set before open, so the page is already built with them.
    text().setUseSlowNarration(true);
    text().setIsHighlightEnabled(false);
    open("Page3", BookPlayMode::LISTEN_AND_PLAY, false);
    EXPECT_EQ(text().audioPlayer()->url(), "assets/sound/Page3_female_slow.mp3");
    auto normal = JSONTextParser::parseBytes(EmbededResources::pageText("PAGE3_F"));
    ASSERT_NE(normal, nullptr);
    ASSERT_EQ(text().blocks().size(), normal->textBlockList.size());
    // The slower reading runs at 0.8 of the speed, so its times are divided by that: a start at 8
    // s moves to 10 s.
    EXPECT_NEAR(text().blocks().back()->record()->textBlockStartTime,
                normal->textBlockList.back()->textBlockStartTime / 0.8, 0.001);

    text().startReadImmediately();
    backend->advanceMs(20000);
    const std::string read = lit();
    ASSERT_NE(read, noneLit());
    // One frame is added because a unit lights on the last frame before its start is heard, not on
    // the first one after it.
    EXPECT_EQ(read, litBefore(text().readingPositionMs() + FRAME_MS));
    EXPECT_FALSE(eventNames().empty()) << "event units still announced";
    const auto plain = rt::Color::rgb(TextBlock::PLAIN_COLOR);
    // lit() reads readed() and not the colour, so the units above count as read while they all
    // still look plain.
    for (const auto& b : text().blocks()) EXPECT_EQ(b->color(), plain);
    // No time passes before the check: the switch itself must repaint the units already read.
    text().setIsHighlightEnabled(true);
    for (const auto& b : text().blocks())
        EXPECT_EQ(b->color(), b->readed() ? rt::Color::rgb(TextBlock::HIGHLIGHT_COLOR) : plain);
}

TEST_F(TextControllerTest, StartsOnlyWhenTheDelayHasEndedAndNothingHoldsItBack) {
    open("Page1", BookPlayMode::LISTEN_AND_PLAY, false);
    rec.listen(text(), rt::PropertyChangeEvent::PROPERTY_CHANGE);
    text().startRead();
    backend->advanceMs(500);
    text().startReadImmediately(); // the delay still runs: its end starts the reading
    EXPECT_FALSE(text().playing());
    backend->advanceMs(499);
    EXPECT_FALSE(text().playing());
    backend->advanceMs(1);
    EXPECT_TRUE(text().playing());
    backend->advanceMs(2000);
    // The position counts from the start of the sound, so the second of delay is not in it.
    EXPECT_NEAR(text().readingPositionMs(), 2000, 1);
    text().pauseRead();
    EXPECT_FALSE(text().playing());
    const std::string litAtPause = lit();
    backend->advanceMs(3000);
    EXPECT_NEAR(text().readingPositionMs(), 2000, 1);
    EXPECT_EQ(lit(), litAtPause);

    // A static flag that outlasts the calls below; it has to be cleared again or the steps after
    // it would be held back too.
    ApplicationVO::setIsPaused(true);
    text().startReadImmediately();
    text().startRead();
    // As long as the delay of startRead, so a start that was merely delayed would show up here.
    backend->advanceMs(1000);
    EXPECT_FALSE(text().playing()) << "the book pause flag holds every start";
    ApplicationVO::setIsPaused(false);

    text().pauseByAnimation();
    text().startReadImmediately();
    text().startRead();
    backend->advanceMs(1000);
    EXPECT_FALSE(text().playing()) << "so does a pause by the animation";
    // The resume sets the reading going by itself; no further start call is needed.
    text().resumeByAnimation();
    EXPECT_TRUE(text().playing());
    backend->advanceMs(1000);
    EXPECT_NEAR(text().readingPositionMs(), 3000, 1) << "resumed where it paused";

    // Unlike a pause, which kept the position at 2000, a stop goes back to 0.
    text().stopRead();
    EXPECT_FALSE(text().playing());
    EXPECT_FALSE(text().textFinished());
    EXPECT_EQ(text().readingPositionMs(), 0);
    std::vector<std::string> changes;
    for (const auto& line : rec.lines())
        if (line.rfind(rt::PropertyChangeEvent::PROPERTY_CHANGE, 0) == 0) changes.push_back(line.substr(15));
    // Stopping sends textFinished to true and straight back to false. A listener to that property
    // therefore sees a stop as well, and only READ_FINISHED tells a real end.
    EXPECT_EQ(changes, (std::vector<std::string>{"playing false -> true", "playing true -> false",
                                                 "playing false -> true", "playing true -> false",
                                                 "textFinished false -> true", "textFinished true -> false"}));
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 0u) << "stopping is no end";
}

TEST_F(TextControllerTest, AStartBeforeTheLoadWaitsForItAndAPauseWithdrawsIt) {
    open("Page1", BookPlayMode::AUTOPLAY, true, false);
    ASSERT_FALSE(text().soundLoaded()); // the decoder's answer has not come in yet
    text().startReadImmediately();
    // playing() tells that a reading is wanted, not that sound is heard: it is true before the
    // narration has loaded.
    EXPECT_TRUE(text().playing());
    waitLoaded();
    backend->advanceMs(1000);
    // Waiting for the decoder costs no virtual time, so the position is the full 1000 ms advanced
    // since.
    EXPECT_NEAR(text().readingPositionMs(), 1000, 1) << "the narration began with the load";
    EXPECT_EQ(lit(), litBefore(1000));

    // Opening the same page again starts over with an unloaded narration, even though the last
    // reading was still running.
    open("Page1", BookPlayMode::AUTOPLAY, true, false);
    ASSERT_FALSE(text().soundLoaded());
    text().startReadImmediately();
    text().pauseRead();
    waitLoaded();
    backend->advanceMs(2000);
    EXPECT_FALSE(text().playing());
    EXPECT_EQ(text().readingPositionMs(), 0) << "the load did not start a paused reading";
    EXPECT_EQ(lit(), noneLit());
    // The pause withdrew only the earlier request; a new start after the load works as usual.
    text().startReadImmediately();
    backend->advanceMs(1000);
    EXPECT_EQ(lit(), litBefore(1000));
}

// A line of page 1 opens with an event unit. A listener that pauses the
// reading when it is announced keeps the line before it shown and the unit plain
// until the reading runs again.
TEST_F(TextControllerTest, AnEventUnitThatOpensALineWaitsWithItsLineForTheResume) {
    open("Page1", BookPlayMode::AUTOPLAY, true);
    int announced = 0;
    text().addEventListener(TextControllerEvent::EVENT_BLOCK_REACHED, [&](rt::Event&) {
        // Pauses from inside the announcement, before the unit has been lit, and only the first
        // time, so the resumed reading is not stopped again.
        if (++announced == 1) text().pauseByAnimation();
    });
    const auto& blocks = text().blocks();
    // The search begins at 1 because it looks at the unit before. line counts the breaks passed:
    // with breaks after units 4 and 9 and an event at unit 10, it ends with first = 10 and line =
    // 2. The listener pauses at the first announcement, so the checks below also need this unit to
    // be the first event unit of the page.
    size_t first = 1, line = 0;
    for (; first < blocks.size(); ++first) {
        line += blocks[first - 1]->record()->placeForLineBreak;
        if (blocks[first]->record()->placeForEvent && blocks[first - 1]->record()->placeForLineBreak) break;
    }
    ASSERT_LT(first, blocks.size()) << "page 1 has a line that opens with an event unit";
    text().startReadImmediately();
    for (int frame = 0; frame < 24 * 30 && announced == 0; ++frame) backend->advanceFrames(1);
    ASSERT_EQ(announced, 1);
    backend->advanceMs(3000);
    EXPECT_FALSE(text().playing());
    EXPECT_EQ(shownLines(), std::to_string(line - 1));
    const std::string before = std::string(first, '1') + std::string(blocks.size() - first, '0');
    EXPECT_EQ(lit(), before);
    // One frame after the resume the unit is lit and its line shown, without a second
    // announcement.
    text().resumeByAnimation();
    backend->advanceFrames(1);
    EXPECT_EQ(lit(), std::string(first + 1, '1') + std::string(blocks.size() - first - 1, '0'));
    EXPECT_EQ(shownLines(), std::to_string(line));
    EXPECT_EQ(announced, 1);
}

TEST_F(TextControllerTest, PlayAgainReadsTheWholePageAgainWithItsEvents) {
    open("Page1", BookPlayMode::READ_MYSELF, false);
    text().startReadImmediately();
    // Far longer than the narration, so the reading is sure to have ended.
    backend->advanceMs(60000);
    ASSERT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 1u);
    ASSERT_TRUE(text().textFinished());
    // Starts at once, without the delay of startRead, and makes all units plain again first.
    text().playAgain();
    EXPECT_EQ(lit(), noneLit());
    EXPECT_FALSE(text().textFinished());
    EXPECT_TRUE(text().playing());
    backend->advanceMs(60000);
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 2u);
    const auto once = recordedEvents();
    auto twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(eventNames(), twice);
    EXPECT_EQ(lit(), allLit());
}

// Without its recording the page keeps time by the clock: the units light
// and the events come at their times, pauses hold the clock, and the end
// comes two seconds after the last unit.
TEST_F(TextControllerTest, APageWhoseNarrationIsMissingStillHighlightsAndFinishes) {
    const auto text1 = rt::AppFolders::instance().installFolder() / "assets/data/text/PAGE1.json";
    // Only the text is installed, so loading the narration fails and the clock has to carry the
    // reading.
    installOnly({}, {{"assets/data/text/PAGE1.json", text1}});
    rt::Log::instance().clear();
    open("Page1", BookPlayMode::LISTEN_AND_PLAY, true);
    ASSERT_TRUE(text().audioPlayer()->loadFailed());
    const auto& blocks = text().blocks();
    size_t event = 0;
    while (!blocks[event]->record()->placeForEvent) ++event;
    const double eventMs = blocks[event]->record()->textBlockStartTime * 1000;
    const double lastMs = blocks.back()->record()->textBlockStartTime * 1000;
    // With more than 400 ms between the two units, a probe 200 ms before the event lies more than
    // 200 ms after the unit before it. Frame rounding then cannot change which units are lit.
    ASSERT_GT(eventMs - blocks[event - 1]->record()->textBlockStartTime * 1000, 400);
    text().startRead();
    const double probe = eventMs - 200; // clear of any unit's start by more than a frame
    // The first 1000 ms are the delay of startRead; only the rest moves the reading.
    backend->advanceMs(1000 + static_cast<long long>(probe));
    EXPECT_EQ(lit(), litBefore(probe));
    EXPECT_EQ(eventNames(), std::vector<std::string>{});
    // Takes the reading 100 ms past the start of the event, which is more than the two frames,
    // 83.33 ms, an event unit may need.
    backend->advanceMs(300);
    EXPECT_EQ(eventNames(), std::vector<std::string>{recordedEvents()[0]});
    text().pauseRead();
    backend->advanceMs(10000);
    EXPECT_NEAR(text().readingPositionMs(), probe + 300, 1);
    text().startReadImmediately();
    // The end comes SILENT_END_MS after the last unit, by the reading's own clock.
    const auto remaining = static_cast<long long>(std::ceil(lastMs + TextController::SILENT_END_MS - probe - 300));
    // remaining is rounded up because advanceMs is given whole milliseconds. One less must fall
    // short of the end, and the last one must reach it.
    backend->advanceMs(remaining - 1);
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 0u);
    EXPECT_EQ(lit(), allLit());
    backend->advanceMs(1);
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 1u);
    EXPECT_EQ(eventNames(), recordedEvents());
    EXPECT_TRUE(text().textFinished());
    text().playAgain();
    backend->advanceMs(60000);
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 2u) << "read again from the start";
    // The page has been read twice by now, yet the missing narration may be logged only once.
    int said = 0;
    for (const auto& line : rt::Log::instance().lines()) said += line.find("narration assets/sound/Page1.mp3") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// A recording cut short (a damaged install): what it holds plays, the rest of
// the text goes on by the clock from where it ended, said once.
TEST_F(TextControllerTest, ANarrationCutShortGoesOnByTheClockToTheLastUnit) {
    const auto install = rt::AppFolders::instance().installFolder();
    std::ifstream in(install / "assets/sound/Page1.mp3", std::ios::binary);
    std::string mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An MP3 is a row of separate frames, so the front part of the file still decodes and the load
    // does not fail.
    mp3.resize(mp3.size() / 5); // about 5.5 of its 27 s
    installOnly({{"assets/sound/Page1.mp3", mp3}}, {{"assets/data/text/PAGE1.json", install / "assets/data/text/PAGE1.json"}});
    rt::Log::instance().clear();
    open("Page1", BookPlayMode::LISTEN_AND_PLAY, true);
    ASSERT_FALSE(text().audioPlayer()->loadFailed());
    const double endMs = text().audioPlayer()->length();
    const double lastMs = text().blocks().back()->record()->textBlockStartTime * 1000;
    // Leaves room for the check 500 ms after the recording has ended, which must still lie before
    // the last unit.
    ASSERT_LT(endMs + 5000, lastMs) << "the cut recording ends well before the last unit";
    text().startRead();
    backend->advanceMs(1000 + static_cast<long long>(endMs) + 500);
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 0u) << "the end is the text's, not the recording's";
    // With the delay and the step before, this adds up to 1000 + lastMs + 100: the reading stands
    // 100 ms past the last unit, give or take the dropped fractions. The silent end added next
    // therefore carries it past the finish.
    backend->advanceMs(static_cast<long long>(lastMs - endMs) - 500 + 100);
    EXPECT_EQ(lit(), allLit());
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 0u);
    EXPECT_EQ(eventNames(), recordedEvents());
    backend->advanceMs(static_cast<long long>(TextController::SILENT_END_MS));
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 1u);
    int said = 0;
    for (const auto& line : rt::Log::instance().lines()) said += line.find("ends before its text's last unit") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(TextControllerTest, ADamagedPageTextIsRefusedAndItsNarrationStillPlays) {
    const auto sound = rt::AppFolders::instance().installFolder() / "assets/sound/Page10.mp3";
    // PAGE2 breaks off in the middle of its array, while PAGE3 is valid JSON without one, so the
    // two are refused for different reasons. The same recording serves both pages.
    installOnly({{"assets/data/text/PAGE2.json", "{\"text\": \"Once\", \"wordTiming\": [{\"word\": \"Once\""},
                 {"assets/data/text/PAGE3.json", "{\"text\": \"Once\"}"}},
                {{"assets/sound/Page2.mp3", sound}, {"assets/sound/Page3.mp3", sound}});
    struct Case {
        const char* page;
        const char* said;
    };
    // Page4 has neither text nor narration and must still start and announce its end.
    for (auto c : {Case{"Page2", "page text PAGE2 refused: not JSON"},
                   Case{"Page3", "page text PAGE3 refused: \"wordTiming\" missing or not an array"},
                   Case{"Page4", "page text PAGE4 refused: missing"}}) {
        SCOPED_TRACE(c.page);
        rt::Log::instance().clear();
        rec.clear();
        open(c.page, BookPlayMode::LISTEN_AND_PLAY, true);
        EXPECT_TRUE(text().blocks().empty());
        EXPECT_EQ(shownLines(), "0") << "one empty line";
        EXPECT_TRUE(rt::Log::instance().contains(c.said)) << c.said;
        text().startReadImmediately();
        EXPECT_TRUE(text().playing());
        backend->advanceMs(60000);
        // The whole list is compared: with no units there is nothing to announce but one end.
        EXPECT_EQ(rec.types(), std::vector<std::string>{TextControllerEvent::READ_FINISHED});
    }
}

TEST_F(TextControllerTest, TheModeSetsTheContainerAndTheVoiceWaitsForTheNextPage) {
    struct Case {
        const char* mode;
        bool fullWidth;
        double paddingTop, fontSize;
    };
    const double size = Config::FONT_SIZE();
    ASSERT_GT(size, 0);
    for (auto c : {Case{BookPlayMode::AUTOPLAY, false, 5, size}, Case{BookPlayMode::LISTEN_AND_PLAY, false, 5, size},
                   Case{BookPlayMode::READ_MYSELF, true, 0, size * 0.7}}) {
        SCOPED_TRACE(c.mode);
        open("Page1", c.mode, false);
        // Sizes are measured only after a frame, which gives the layout its turn.
        backend->advanceFrames(1);
        const auto container = text().getTextContainer();
        // A percentWidth of NaN means that none is set.
        EXPECT_EQ(!std::isnan(container->percentWidth()), c.fullWidth);
        auto layout = std::dynamic_pointer_cast<rt::VerticalLayout>(container->layout());
        ASSERT_NE(layout, nullptr);
        EXPECT_DOUBLE_EQ(layout->paddingTop(), c.paddingTop);
        EXPECT_DOUBLE_EQ(rt::LabelStyle::instance().fontSize(), c.fontSize);
        EXPECT_DOUBLE_EQ(text().blocks()[0]->fontSize(), c.fontSize);
        const auto& line = text().lines()[0];
        const double space = rt::TextField(" ", c.fontSize, {}, false).textWidth();
        // The gap is the larger of 0.005 * 1280 = 6.4 px and the width of a blank at this font
        // size, so a large font widens it.
        EXPECT_DOUBLE_EQ(line->flowLayout()->horizontalGap(), std::max(0.005 * 1280, space)) << "never less than a space";
        EXPECT_EQ(!std::isnan(line->percentWidth()), c.fullWidth);
        if (c.fullWidth) {
            EXPECT_DOUBLE_EQ(line->width(), 900) << "the cloud's width";
            EXPECT_GT(line->height(), 3 * text().blocks()[0]->height()) << "wrapped into rows";
        } else {
            EXPECT_LT(line->width(), 900);
            EXPECT_DOUBLE_EQ(line->height(), text().blocks()[0]->height()) << "one row";
        }
    }

    // The loop ended with a female reading of Page1. Choosing the male voice leaves that narration
    // in place until init runs again.
    EXPECT_EQ(text().audioPlayer()->url(), "assets/sound/Page1_female.mp3");
    text().setUseMaleVoice(true);
    EXPECT_EQ(text().audioPlayer()->url(), "assets/sound/Page1_female.mp3");
    // Taken before init replaces the page, so the timings of both voices can be compared below.
    const auto female = text().pageVO();
    text().init("Page1");
    EXPECT_EQ(text().audioPlayer()->url(), "assets/sound/Page1.mp3");
    auto male = JSONTextParser::parseBytes(EmbededResources::pageText("PAGE1"));
    ASSERT_NE(male, nullptr);
    // Exact equality is meant: both pages come from the same text resource through the same
    // parser.
    EXPECT_EQ(text().pageVO()->textBlockList.back()->textBlockStartTime, male->textBlockList.back()->textBlockStartTime);
    EXPECT_NE(female->textBlockList.back()->textBlockStartTime, male->textBlockList.back()->textBlockStartTime);
    EXPECT_EQ(TextController::pageTextName("Page10", false), "PAGE10_F");
    EXPECT_EQ(TextController::narrationUrl("Page10", false), "assets/sound/Page10_female.mp3");

    text().cleanUp();
    EXPECT_TRUE(text().blocks().empty());
    EXPECT_TRUE(text().getTextContainer()->children().empty());
}
