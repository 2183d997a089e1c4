// The book read in a parent's own voice, from the cover as a parent and a
// child would: the parent's area opened through the settings and the gate,
// page 1 recorded through the scripted microphone (page 1's female
// narration stands in for the parent, so the unit times it should get are
// known), kept, aligned, chosen, and read back in "Autoplay". With
// TANDREL_SHOTS set to a folder a frame of the area recording is kept there.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "../src/AppFixture.h"
#include "component/book/Page.h"
#include "controller/OurVoiceController.h"
#include "controller/ViewController.h"
#include "kar/controllers/TextController.h"
#include "kar/events/TextControllerEvent.h"
#include "popup/OurVoicePopup.h"
#include "popup/ParentalGate.h"
#include "runtime/backend/headless/ScriptedCaptureDevice.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/media/Mp3Encoder.h"
#include "views/NextPageView.h"
#include "support/NarrationAlignment.h"
#include "support/WorkerWait.h"

namespace {
constexpr double FRAME_MS = 1000.0 / 24;
}

class OurVoiceTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startApp();
        auto device = std::make_unique<rt::ScriptedCaptureDevice>();
        microphone = device.get();
        rt::Microphone::instance().setCaptureDevice(std::move(device));
        backend->advanceMs(1000);
    }
    bool tap(const std::string& name) {
        auto o = rt::DisplayTreeWriter::topMostVisible(backend->stage(), name);
        if (!o) return false;
        const rt::Bounds b = o->boundsIn(&backend->stage());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
        backend->advanceFrames(1);
        return true;
    }
    void answerTheGate() {
        auto gate = ParentalGate::shown();
        ASSERT_TRUE(gate);
        for (int d : std::vector<int>(gate->answer())) gate->press(d);
        backend->advanceFrames(1);
    }
    std::shared_ptr<PageVO> shownPage() {
        auto view = ViewController::instance().nextPageView();
        return view && view->stage() && view->page() ? view->page()->pageVO() : nullptr;
    }
    // Time moves on a frame at a time; a narration still decoding holds it.
    void frame() {
        auto& text = TextController::instance();
        ASSERT_TRUE(WorkerWait::until(
            backend->loop(), [&] { return !text.playing() || text.soundLoaded() || text.audioPlayer()->loadFailed(); },
            "the narration"));
        backend->advanceFrames(1);
    }
    std::string lit() const {
        std::string out;
        for (const auto& b : TextController::instance().blocks()) out += b->readed() ? '1' : '0';
        return out;
    }
    // A take of these samples on the page shown, recorded as the parent would, and kept.
    void recordAndKeep(const std::vector<float>& samples) {
        ASSERT_TRUE(tap("btnRecord"));
        constexpr size_t CHUNK = 4410;
        for (size_t at = 0; at < samples.size(); at += CHUNK) {
            const auto from = samples.begin() + static_cast<std::ptrdiff_t>(at);
            microphone->push(std::vector<float>(from, from + static_cast<std::ptrdiff_t>(std::min(CHUNK, samples.size() - at))));
            backend->advanceMs(100);
        }
        ASSERT_TRUE(tap("btnStop"));
        ASSERT_TRUE(tap("btnKeep"));
        ASSERT_TRUE(OurVoicePopup::shown()->aligning());
    }
    rt::ScriptedCaptureDevice* microphone = nullptr;
};

TEST_F(OurVoiceTest, APageRecordedKeptAndAlignedReadsBackInOurVoiceWithTheHighlightInStep) {
    const NarrationAlignment::Voice parent = NarrationAlignment::load("Page1", false);
    ASSERT_FALSE(parent.samples.empty());
    TextController::instance().setUseMaleVoice(true);

    // The parent's area lies behind the gate.
    ASSERT_TRUE(tap("btnSettings"));
    ASSERT_TRUE(tap("btnOurVoice"));
    EXPECT_FALSE(OurVoicePopup::shown());
    answerTheGate();
    auto area = OurVoicePopup::shown();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->page(), 1);
    EXPECT_FALSE(area->status().empty());

    // Recorded at the mixer's rate, the meter moving, played back, kept.
    ASSERT_TRUE(tap("btnRecord"));
    ASSERT_EQ(area->recorder().state(), VoiceRecorder::State::RECORDING);
    EXPECT_EQ(microphone->rate(), VoiceRecorder::RATE_HZ);
    double loudest = 0;
    constexpr size_t CHUNK = 4410;
    for (size_t at = 0; at < parent.samples.size(); at += CHUNK) {
        const size_t n = std::min(CHUNK, parent.samples.size() - at);
        microphone->push(std::vector<float>(parent.samples.begin() + static_cast<std::ptrdiff_t>(at),
                                            parent.samples.begin() + static_cast<std::ptrdiff_t>(at + n)));
        backend->advanceMs(100);
        loudest = std::max(loudest, area->meterShare());
        // TANDREL_SHOTS keeps a frame of the area while it records.
        if (const char* folder = std::getenv("TANDREL_SHOTS"); folder && at == 40 * CHUNK) {
            backend->advanceFrames(1);
            backend->screenshot((std::filesystem::path(folder) / "ourVoiceRecording.png").string());
        }
    }
    EXPECT_GT(loudest, 0.5);
    ASSERT_TRUE(tap("btnStop"));
    EXPECT_EQ(area->recorder().state(), VoiceRecorder::State::TAKEN);
    EXPECT_FALSE(microphone->running());
    EXPECT_EQ(area->recorder().take().size(), parent.samples.size());
    EXPECT_FALSE(OurVoiceController::instance().hasRecording(1)); // nothing kept yet
    ASSERT_TRUE(tap("btnPlayBack"));
    EXPECT_EQ(area->recorder().state(), VoiceRecorder::State::PLAYING);
    backend->advanceMs(500);
    ASSERT_TRUE(tap("btnStop"));
    ASSERT_TRUE(tap("btnKeep"));
    EXPECT_TRUE(area->aligning());
    EXPECT_EQ(area->status().rfind("Finding the words", 0), 0u) << area->status();
    ASSERT_TRUE(WorkerWait::until(backend->loop(), [&] { return !area->aligning(); }, "the alignment"));
    EXPECT_EQ(area->status().rfind("Kept", 0), 0u) << area->status();
    ASSERT_TRUE(OurVoiceController::instance().hasRecording(1));

    // Chosen by the parent, kept in the settings.
    ASSERT_TRUE(tap("ourVoiceBtnGroup"));
    EXPECT_TRUE(OurVoiceController::instance().useOurVoice());
    EXPECT_NE(readFile(settingsPath()).find("<OurVoice>true</OurVoice>"), std::string::npos);
    ASSERT_TRUE(tap("closeButton")); // the area's
    EXPECT_FALSE(OurVoicePopup::shown());
    EXPECT_FALSE(area->stage());
    ASSERT_TRUE(tap("closeButton")); // the settings'

    // Page 1 in "Autoplay": the recording plays and its units light in
    // order, each on the frame its aligned moment is heard; those moments
    // lie where the parent (the female narrator) says the words.
    rt::EventRecorder rec;
    rec.listen(TextController::instance(), TextControllerEvent::READ_FINISHED);
    ASSERT_TRUE(tap("btnAutoplay"));
    for (int i = 0; i < 24 * 10 && !(shownPage() && TextController::instance().playing()); ++i) frame();
    ASSERT_TRUE(shownPage());
    ASSERT_EQ(shownPage()->name(), "Page1");
    auto& text = TextController::instance();
    EXPECT_EQ(text.audioPlayer()->url(), OurVoiceController::instance().recordingPath(1));
    const auto& blocks = text.blocks();
    ASSERT_EQ(blocks.size(), OurVoiceController::instance().recordingText(1)->textBlockList.size());
    size_t litCount = 0;
    for (int i = 0; i < 24 * 60 && rec.count(TextControllerEvent::READ_FINISHED) == 0; ++i) {
        frame();
        const std::string now = lit();
        const size_t count = now.find('0') == std::string::npos ? now.size() : now.find('0');
        ASSERT_EQ(now, std::string(count, '1') + std::string(now.size() - count, '0')) << "in order";
        if (rec.count(TextControllerEvent::READ_FINISHED)) break;
        const double heard = text.readingPositionMs() + FRAME_MS;
        for (size_t u = litCount; u < count; ++u) {
            const double late = heard - blocks[u]->record()->textBlockStartTime * 1000;
            EXPECT_GT(late, 0) << u;
            EXPECT_LE(late, 2 * FRAME_MS + 0.01) << u;
        }
        litCount = count;
    }
    EXPECT_EQ(rec.count(TextControllerEvent::READ_FINISHED), 1u);
    EXPECT_EQ(lit(), std::string(blocks.size(), '1'));
    const auto offsets = NarrationAlignment::offsets(*OurVoiceController::instance().recordingText(1), *parent.text);
    ASSERT_GE(offsets.size(), blocks.size() / 2);
    for (double off : offsets) EXPECT_LE(std::fabs(off), 400);

    // Page 2 has no recording: the chosen built-in narrator reads it.
    for (int i = 0; i < 24 * 20 && !(shownPage() && shownPage()->name() == "Page2" && text.playing()); ++i) frame();
    ASSERT_EQ(shownPage()->name(), "Page2");
    EXPECT_EQ(text.audioPlayer()->url(), TextController::narrationUrl("Page2", true));
}

// Deleting asks the gate again; then every recording is gone and the book
// falls back to the built-in narrator.
TEST_F(OurVoiceTest, DeletingEveryRecordingAsksTheGateAndTheVoiceFallsBack) {
    const std::vector<float> tone(44100, 0.25f);
    auto& voice = OurVoiceController::instance();
    for (int page : {1, 2})
        ASSERT_TRUE(voice.keep(page, rt::Mp3Encoder::encodeMono(tone).bytes, EmbededResources::pageText("PAGE1")));
    voice.setIsOurVoiceChosen(true);
    ASSERT_TRUE(OurVoicePopup::open());
    backend->advanceFrames(1);
    ASSERT_TRUE(tap("btnDeleteRecordings"));
    auto gate = ParentalGate::shown();
    ASSERT_TRUE(gate);
    gate->close(); // a child at the gate deletes nothing
    backend->advanceFrames(1);
    EXPECT_EQ(voice.recordedPages(), 2);
    ASSERT_TRUE(tap("btnDeleteRecordings"));
    answerTheGate();
    EXPECT_EQ(voice.recordedPages(), 0);
    EXPECT_FALSE(voice.useOurVoice());
    EXPECT_FALSE(voice.narrationFor("Page1"));
    EXPECT_NE(readFile(settingsPath()).find("<OurVoice>false</OurVoice>"), std::string::npos);
}

// A recording ends, keeping what it heard, when the microphone goes away or
// the app goes to the background.
TEST_F(OurVoiceTest, ARecordingEndsWhenTheMicrophoneGoesOrTheAppLeavesTheFront) {
    auto area = OurVoicePopup::open();
    ASSERT_TRUE(area);
    backend->advanceFrames(1);
    ASSERT_TRUE(tap("btnRecord"));
    microphone->push(std::vector<float>(4410, 0.3f));
    backend->advanceFrames(1);
    microphone->unplug();
    backend->advanceFrames(2);
    EXPECT_EQ(area->recorder().state(), VoiceRecorder::State::TAKEN);
    EXPECT_EQ(area->recorder().take().size(), 4410u);
    EXPECT_EQ(area->status().rfind("The microphone went away", 0), 0u) << area->status();

    microphone->plug();
    ASSERT_TRUE(tap("btnRecord"));
    ASSERT_EQ(area->recorder().state(), VoiceRecorder::State::RECORDING);
    microphone->push(std::vector<float>(2205, 0.3f));
    backend->advanceFrames(1);
    rt::NativeApplication::instance().setActive(false);
    backend->advanceFrames(1);
    EXPECT_EQ(area->recorder().state(), VoiceRecorder::State::TAKEN);
    EXPECT_EQ(area->recorder().take().size(), 2205u);
    EXPECT_FALSE(microphone->running());
    rt::NativeApplication::instance().setActive(true);
}

// A take is kept as the page it was recorded on, also when another page is
// shown before its words are found; a take refused is said plainly.
TEST_F(OurVoiceTest, ATakeIsKeptAsThePageItWasRecordedOnOrRefusedInPlainWords) {
    const NarrationAlignment::Voice parent = NarrationAlignment::load("Page1", false);
    ASSERT_FALSE(parent.samples.empty());
    TextController::instance().setUseMaleVoice(true);
    auto area = OurVoicePopup::open();
    ASSERT_TRUE(area);
    backend->advanceFrames(1);
    auto& voice = OurVoiceController::instance();

    recordAndKeep(parent.samples);
    area->showPage(2);
    ASSERT_TRUE(WorkerWait::until(backend->loop(), [&] { return !area->aligning(); }, "the alignment"));
    EXPECT_TRUE(voice.hasRecording(1));
    EXPECT_FALSE(voice.hasRecording(2));
    EXPECT_EQ(area->status(), "Kept: page 1 reads in our voice");

    // A page whose take numbers are used up refuses the take at once, says
    // so in a parent's words, and keeps the recording it has and the take.
    const auto last = storage / OurVoiceController::FOLDER / "Page1-999999";
    for (const char* extension : {".mp3", ".json"}) std::ofstream(last.string() + extension) << "x";
    EXPECT_TRUE(voice.takesUsedUp(1));
    EXPECT_FALSE(voice.takesUsedUp(2));
    area->showPage(1);
    ASSERT_TRUE(tap("btnRecord"));
    microphone->push(std::vector<float>(4410, 0.3f));
    backend->advanceMs(100);
    ASSERT_TRUE(tap("btnStop"));
    ASSERT_TRUE(tap("btnKeep"));
    EXPECT_FALSE(area->aligning());
    EXPECT_EQ(area->status(), "Not kept: this page has too many takes; delete every recording to record it again");
    EXPECT_EQ(area->recorder().state(), VoiceRecorder::State::TAKEN);
    EXPECT_EQ(voice.recordingPath(1), last.string() + ".mp3");
}
