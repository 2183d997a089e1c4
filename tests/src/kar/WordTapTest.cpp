#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "src/AppFixture.h"
#include "controller/PlayModeController.h"
#include "controller/SoundController.h"
#include "enum/BookPlayMode.h"
#include "enum/EmbededResources.h"
#include "kar/controllers/TextController.h"
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Mixer.h"
#include "runtime/ui/Group.h"
#include "support/WorkerWait.h"

// A tap on a word of the page text, through the stage as a finger taps, on
// the virtual audio device that keeps what it played.
class WordTapTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startApp();
        SoundController::instance().stopMusic(); // the cover's music would sound under the words
        auto device = std::make_unique<rt::VirtualAudioDevice>(backend->loop());
        device->setRecording(true);
        this->device = device.get();
        rt::Mixer::instance().setDevice(std::move(device));
        EmbededResources::resetForTests();
        cloud = std::make_shared<rt::Group>();
        cloud->setWidth(900);
        backend->stage().addChild(cloud);
    }
    void TearDown() override {
        AppFixture::TearDown();
        EmbededResources::resetForTests();
    }
    TextController& text() { return TextController::instance(); }
    void open(const std::string& page, const char* mode) {
        PlayModeController::instance().setPlayMode(mode);
        cloud->addChild(text().getTextContainer());
        text().init(page);
        ASSERT_TRUE(WorkerWait::until(backend->loop(), [&] { return text().soundLoaded(); }, "the narration"));
        cloud->validateNow();
    }
    void tapOn(const TextBlock& block) {
        const rt::Bounds b = block.boundsIn(&backend->stage());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The first and last frames the device played anything since fromFrame (the music is off).
    std::pair<long long, long long> heardSpan(size_t fromFrame) const {
        const auto& out = device->recorded();
        long long first = -1, last = -1;
        const float level = 1e-6f;
        for (size_t f = fromFrame; 2 * f + 1 < out.size(); ++f)
            if (std::fabs(out[2 * f]) > level) {
                if (first < 0) first = static_cast<long long>(f);
                last = static_cast<long long>(f);
            }
        return {first, last};
    }

    rt::VirtualAudioDevice* device = nullptr;
    std::shared_ptr<rt::Group> cloud;
};

// Every unit of a page, tapped in each mode: the word of an ordinary unit
// plays (its slice lies between its start and the next unit's, or the
// recording's end for the last; everything of that span outside the slice is
// silence) and is heard for as long as the slice; it is lit while it sounds
// and plain after. An event unit is not tappable.
TEST_F(WordTapTest, EachUnitPlaysExactlyItsSliceAndIsLitWhileItSounds) {
    struct Case {
        const char* page;
        const char* mode;
    };
    for (auto c : {Case{"Page3", BookPlayMode::READ_MYSELF}, Case{"Page1", BookPlayMode::LISTEN_AND_PLAY},
                   Case{"Page10", BookPlayMode::AUTOPLAY}}) {
        SCOPED_TRACE(std::string(c.page) + " " + c.mode);
        open(c.page, c.mode);
        const auto recording = text().audioPlayer()->recording();
        const auto& blocks = text().blocks();
        const bool oneLine = std::string(c.mode) != BookPlayMode::READ_MYSELF;
        size_t played = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            SCOPED_TRACE(blocks[i]->text());
            if (oneLine) {
                // One line shows at a time: show the unit's own.
                for (size_t l = 0; l < text().lines().size(); ++l)
                    if (text().lines()[l].get() == blocks[i]->parent()) {
                        auto container = text().getTextContainer();
                        container->removeChildren();
                        container->addChild(text().lines()[l]);
                    }
                cloud->validateNow();
            }
            const size_t before = device->recorded().size() / 2;
            tapOn(*blocks[i]);
            const bool event = blocks[i]->record()->placeForEvent;
            EXPECT_EQ(text().wordSound().playing(), !event);
            if (event) continue;
            ++played;
            EXPECT_TRUE(blocks[i]->sounding());
            EXPECT_EQ(blocks[i]->color(), rt::Color::rgb(TextBlock::HIGHLIGHT_COLOR));
            const auto slice = text().wordSound().lastSlice();
            const long long from = rt::Mixer::msToFrames(blocks[i]->record()->textBlockStartTime * 1000);
            const long long to = i + 1 < blocks.size()
                                     ? rt::Mixer::msToFrames(blocks[i + 1]->record()->textBlockStartTime * 1000)
                                     : recording->frames();
            EXPECT_GE(slice.from, from);
            EXPECT_LE(slice.to, to);
            EXPECT_GT(slice.to - slice.from, rt::Mixer::msToFrames(100)) << "a word, not a click";
            const auto span = recording->samples(from, to - from);
            for (long long f = 0; f < to - from; ++f) {
                if (f + from >= slice.from && f + from < slice.to) continue;
                ASSERT_LE(std::abs(span[static_cast<size_t>(f)]), WordSound::SILENCE_LEVEL) << "sound left out at " << f + from;
            }
            backend->advanceMs(static_cast<long long>(rt::Mixer::framesToMs(slice.to - slice.from)) + 100);
            EXPECT_FALSE(text().wordSound().playing());
            EXPECT_FALSE(blocks[i]->sounding());
            EXPECT_EQ(blocks[i]->color(), rt::Color::rgb(TextBlock::PLAIN_COLOR));
            const auto [first, last] = heardSpan(before);
            ASSERT_GE(first, 0) << "heard on the device";
            EXPECT_LE(last - first, static_cast<long long>(slice.to - slice.from));
            EXPECT_GE(last - first, slice.to - slice.from - 2 * rt::Mixer::msToFrames(WordSound::MARGIN_MS + WordSound::FADE_MS));
        }
        EXPECT_GT(played, blocks.size() / 2);
        text().cleanUp();
    }
}

// The last unit's slice ends at the recording's end (less its silence);
// the fades take a word from nothing and back to nothing, so it never clicks.
TEST_F(WordTapTest, TheLastUnitRunsToTheRecordingsEndAndFadesInAndOut) {
    open("Page3", BookPlayMode::READ_MYSELF);
    const auto recording = text().audioPlayer()->recording();
    const auto& last = text().blocks().back();
    ASSERT_FALSE(last->record()->placeForEvent);
    tapOn(*last);
    ASSERT_TRUE(text().wordSound().playing());
    const auto slice = text().wordSound().lastSlice();
    const auto tail = recording->samples(slice.to, recording->frames() - slice.to);
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](std::int16_t s) { return std::abs(s) <= WordSound::SILENCE_LEVEL; }))
        << "only silence after the slice";
    EXPECT_LT(recording->frames() - slice.to, rt::Mixer::msToFrames(4000));

    std::vector<std::int16_t> loud(2 * 1000, 20000); // stereo, 1000 frames
    WordSound::fade(loud, 2);
    const auto n = static_cast<size_t>(rt::Mixer::msToFrames(WordSound::FADE_MS));
    EXPECT_EQ(loud[0], 0);
    EXPECT_EQ(loud[1], 0);
    EXPECT_EQ(loud[loud.size() - 1], 0);
    EXPECT_LT(loud[2 * (n / 2)], 10001);
    EXPECT_EQ(loud[2 * n], 20000) << "full after the fade";
    EXPECT_EQ(loud[loud.size() - 2 * n - 2], 20000);
    std::vector<std::int16_t> shortWord(2 * 10, 20000);
    WordSound::fade(shortWord, 2);
    EXPECT_EQ(shortWord[0], 0);
    EXPECT_EQ(shortWord.back(), 0) << "a slice shorter than two fades fades over its halves";
}

// While the narration reads (or waits its start delay) a tap on a word does
// nothing; the narration starting ends a word still sounding.
TEST_F(WordTapTest, ATapWhileTheNarrationReadsDoesNothing) {
    open("Page3", BookPlayMode::READ_MYSELF);
    const auto& blocks = text().blocks();
    text().startRead();
    tapOn(*blocks[0]);
    EXPECT_FALSE(text().wordSound().playing()) << "during the start delay";
    backend->advanceMs(1500);
    ASSERT_TRUE(text().playing());
    tapOn(*blocks[1]);
    EXPECT_FALSE(text().wordSound().playing());
    EXPECT_FALSE(blocks[1]->sounding());

    text().pauseRead();
    tapOn(*blocks[1]);
    ASSERT_TRUE(text().wordSound().playing()) << "paused, the child may ask";
    text().startReadImmediately();
    EXPECT_FALSE(text().wordSound().playing());
    EXPECT_FALSE(blocks[1]->sounding());
}
