/*
 * Checks RecordingAligner::align, which carries the unit times of one reading over to another
 * recording of the same text. The first test measures the offsets against a page's ground truth;
 * the others work on a narration cut short by opening() and on recordings derived from it, so the
 * right answer is known beforehand. Each call is expected to end in one of three ways: a page, a
 * fault text, or the cancelled flag with neither.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "kar/audio/RecordingAligner.h"
#include "support/NarrationAlignment.h"
#include "support/Percentile.h"

namespace {

// The goal over a page's ground truth, whatever the narrations hold today.
void expectWithinGoal(const std::string& page) {
    const auto outcome = NarrationAlignment::alignFemaleToMale(page);
    ASSERT_TRUE(outcome.result.page) << page << ": " << outcome.result.fault;
    const auto sizes = NarrationAlignment::magnitudes(outcome.offsetsMs);
    // Also keeps the share and the maximum below from being taken over an empty list.
    ASSERT_GE(sizes.size(), 10u) << page << ": too few units to compare";
    // Three bounds together: the median holds the typical unit, the 90% share the bulk, the
    // maximum the worst one. With 20 units, at least 18 must lie within 150 ms.
    EXPECT_LE(Percentile::of(sizes, 0.5), 60) << page;
    const auto within = std::count_if(sizes.begin(), sizes.end(), [](double v) { return v <= 150; });
    EXPECT_GE(static_cast<double>(within), 0.9 * static_cast<double>(sizes.size())) << page;
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 400) << page;
}

// Every other sample of a recording at 44100 Hz, averaged in pairs: the same reading at 22050 Hz.
std::vector<float> halfRate(const std::vector<float>& samples) {
    std::vector<float> out;
    // Stopping at i + 1 drops an unpaired last sample: five samples give two.
    for (size_t i = 0; i + 1 < samples.size(); i += 2) out.push_back(0.5f * (samples[i] + samples[i + 1]));
    return out;
}

// The first seconds of a page's male narration and its units, as a short page of its own.
NarrationAlignment::Voice opening(const std::string& page, double seconds) {
    auto voice = NarrationAlignment::load(page, true);
    if (!voice.text) return voice;
    // The min matters: a plain resize would pad a shorter narration with zeros.
    voice.samples.resize(std::min(voice.samples.size(), static_cast<size_t>(seconds * NarrationAlignment::rate())));
    auto& units = voice.text->textBlockList;
    // Units that start in the last second go, so a kept word is not cut off by the shortened
    // sound. With 10 seconds, a unit at 9.0 stays and one at 9.1 goes.
    units.erase(std::remove_if(units.begin(), units.end(), [&](const auto& u) { return u->textBlockStartTime > seconds - 1; }),
                units.end());
    return voice;
}

} // namespace

TEST(RecordingAlignerTest, TheFemaleNarrationAlignedToTheMaleMeetsTheGoal) {
    for (const char* page : {"Page2", "Page10"}) expectWithinGoal(page);
}

TEST(RecordingAlignerTest, ALaterStartAndAnotherRateShiftEveryUnitAndKeepItsMarkers) {
    const auto male = opening("Page10", 10);
    ASSERT_TRUE(male.text && male.text->textBlockList.size() >= 5);
    // The same reading after a second of room noise, at half the rate.
    std::vector<float> recording(22050);
    // Faint noise from 0 up to 12/13 of 0.0005, the same in every run. Its 22050 samples last one
    // second at the rate given to align, which is the 1.0 added to each expected start below.
    for (size_t i = 0; i < recording.size(); ++i) recording[i] = 0.0005f * static_cast<float>((i * 7919) % 13) / 13.f;
    const auto half = halfRate(male.samples);
    recording.insert(recording.end(), half.begin(), half.end());
    std::vector<double> shares;
    const auto result = RecordingAligner::align(male.samples, NarrationAlignment::rate(), *male.text, recording, 22050,
                                                [&](double share) { shares.push_back(share); return true; });
    ASSERT_TRUE(result.page) << result.fault;
    EXPECT_FALSE(result.cancelled);
    // Both sides are the same speaker, so no formant correction is expected.
    EXPECT_EQ(result.formantRatio, 1.0);
    EXPECT_EQ(result.page->text, male.text->text);
    ASSERT_EQ(result.page->textBlockList.size(), male.text->textBlockList.size());
    for (size_t i = 0; i < male.text->textBlockList.size(); ++i) {
        const auto& was = *male.text->textBlockList[i];
        const auto& now = *result.page->textBlockList[i];
        EXPECT_NEAR(now.textBlockStartTime, was.textBlockStartTime + 1.0, 0.02) << was.text;
        EXPECT_EQ(now.text, was.text);
        EXPECT_EQ(now.KeyframeWord, was.KeyframeWord);
        EXPECT_EQ(now.placeForEvent, was.placeForEvent);
        EXPECT_EQ(now.placeForLineBreak, was.placeForLineBreak);
    }
    ASSERT_FALSE(shares.empty());
    // Progress must not run backwards and must end at exactly 1; repeated shares are allowed.
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GE(shares.front(), 0.0);
    EXPECT_EQ(shares.back(), 1.0);
}

TEST(RecordingAlignerTest, ARecordingThatCannotBeAlignedIsSaid) {
    const auto male = opening("Page2", 5);
    ASSERT_TRUE(male.text && !male.samples.empty());
    const int rate = NarrationAlignment::rate();
    const std::vector<float> quarter(male.samples.begin(), male.samples.begin() + static_cast<std::ptrdiff_t>(male.samples.size() / 4));
    std::vector<float> thrice;
    for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), male.samples.begin(), male.samples.end());
    std::vector<float> hiss(male.samples.size());
    // Repeatable noise between -0.02 and 0.02. It is expected to be refused as silent although its
    // samples are not zero, so a silence test that looks only for zeros would fail here.
    for (size_t i = 0; i < hiss.size(); ++i) hiss[i] = 0.02f * (static_cast<float>((i * 2654435761u) % 1000) / 500.f - 1.f);
    struct Case {
        const char* what;
        std::vector<float> recording;
        int rate;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"no samples", {}, rate, "the recording has no samples"},
        {"digital silence", std::vector<float>(static_cast<size_t>(rate) * 5, 0.f), rate, "the recording is silent"},
        {"steady hiss", hiss, rate, "the recording is silent"},
        {"a quarter of the page", quarter, rate, "the recording is too short"},
        {"the page three times", thrice, rate, "the recording is too long"},
        {"a telephone's rate", male.samples, 4000, "a rate below 8000 Hz"},
    };
    for (const auto& c : cases) {
        const auto result = RecordingAligner::align(male.samples, rate, *male.text, c.recording, c.rate);
        EXPECT_FALSE(result.page) << c.what;
        EXPECT_FALSE(result.cancelled) << c.what;
        // rfind from position 0 asks whether the fault starts with the expected words, so details
        // may follow them.
        EXPECT_EQ(result.fault.rfind(c.fault, 0), 0u) << c.what << ": " << result.fault;
    }
}

TEST(RecordingAlignerTest, AProgressThatSaysStopCancelsAtEveryStage) {
    const auto male = opening("Page2", 5);
    ASSERT_TRUE(male.text && !male.samples.empty());
    // Stopped at the first call, in the recording's features, and in the warp.
    for (double stopAt : {0.0, 0.2, 0.5}) {
        double last = -1;
        const auto result = RecordingAligner::align(male.samples, NarrationAlignment::rate(), *male.text, male.samples,
                                                    NarrationAlignment::rate(), [&](double share) {
                                                        last = share;
                                                        // Returning false asks align to stop. At 0.0 the
                                                        // very first call already does.
                                                        return share < stopAt;
                                                    });
        EXPECT_TRUE(result.cancelled) << stopAt;
        EXPECT_FALSE(result.page) << stopAt;
        EXPECT_TRUE(result.fault.empty()) << stopAt;
        EXPECT_GE(last, stopAt) << stopAt;
        // The calls must come close enough together that a stop is noticed within 0.15 of the
        // wanted share. A callback never called leaves last at -1 and fails the line above.
        EXPECT_LT(last, stopAt + 0.15) << stopAt;
    }
}
