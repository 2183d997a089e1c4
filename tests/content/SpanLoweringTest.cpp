/*
 * Lowers a span in the middle of a synthetic vowel and compares the result with the untouched
 * sound. SpanLowering::lower changes the vector in place and returns the span's new length, so
 * everything after the span moves by the difference between the new and old lengths, and the tests
 * index accordingly. PitchTracker measures the pitch on both sides of the change.
 */
#include "content/PitchTracker.h"
#include "content/SpanLowering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 16000;

// A vowel-like sound: a 120 Hz pulse train through two resonances, the
// spectrum's peaks standing where a voice's formants would.
std::vector<float> vowel(double seconds)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * RATE));
    const double pi = 3.14159265358979323846;
    double y1[2] = {0, 0}, y2[2] = {0, 0};
    const double formants[2] = {700, 1200};
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The division gives a whole 133 samples between pulses, so the true pitch is about 120.3
        // Hz.
        const double pulse = i % (RATE / 120) == 0 ? 1.0 : 0.0;
        double sum = 0;
        for (int f = 0; f < 2; ++f) {
            const double r = 0.97;
            // Each resonance feeds back its last two outputs; r below 1 makes it ring out between
            // pulses instead of growing.
            const double c = 2 * r * std::cos(2 * pi * formants[f] / RATE);
            const double y = pulse + c * y1[f] - r * r * y2[f];
            // The older output must be saved before y1 is overwritten.
            y2[f] = y1[f];
            y1[f] = y;
            sum += y;
        }
        out[i] = static_cast<float>(0.02 * sum);
    }
    return out;
}

double medianHz(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    return content::PitchTracker::track(std::vector<float>(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(to)), RATE).medianHz();
}

} // namespace

TEST(SpanLoweringTest, TheSpanIsLowerAndLongerByItsFactorsAndTheRestStaysAsItWas)
{
    const std::vector<float> plain = vowel(1.5);
    std::vector<float> lowered = plain;
    const std::size_t from = RATE / 2, to = RATE;
    const std::size_t length = content::SpanLowering::lower(lowered, RATE, from, to, -2.5, 0.87);

    // 8000 samples at 0.87 of the pace make 9195.4, rounded up to 9196.
    EXPECT_EQ(length, static_cast<std::size_t>(std::ceil((to - from) / 0.87)));
    ASSERT_EQ(lowered.size(), plain.size() - (to - from) + length);
    for (std::size_t i = 0; i < from; ++i) {
        ASSERT_EQ(lowered[i], plain[i]) << "before the span at " << i;
    }
    for (std::size_t i = to; i < plain.size(); ++i) {
        // Sample 16000 of the plain sound is now at 16000 - 8000 + 9196 = 17196.
        ASSERT_EQ(lowered[i - (to - from) + length], plain[i]) << "after the span at " << i;
    }
    const double before = medianHz(plain, from, to);
    // A tenth is left off at each end so that the joins do not colour the measured pitch.
    const double after = medianHz(lowered, from + length / 10, from + length * 9 / 10);
    EXPECT_NEAR(content::PitchTracker::semitones(before, after), -2.5, 0.3);
    // The voice's spectral shape is kept: the level of the span is about the same.
    double e0 = 0, e1 = 0;
    for (std::size_t i = from; i < to; ++i) {
        e0 += plain[i] * plain[i];
    }
    for (std::size_t i = from; i < from + length; ++i) {
        e1 += lowered[i] * lowered[i];
    }
    // Each energy is divided by its own sample count, since the longer span would otherwise seem
    // louder.
    EXPECT_NEAR(10 * std::log10((e1 / length) / (e0 / (to - from))), 0.0, 2.0);
}

TEST(SpanLoweringTest, NoClickAtTheJoins)
{
    std::vector<float> lowered = vowel(1.0);
    // Samples 4037 and 12011 lie 47 and 41 samples after a pulse.
    const std::size_t from = RATE / 4 + 37, to = RATE * 3 / 4 + 11; // between the pulses
    const std::size_t length = content::SpanLowering::lower(lowered, RATE, from, to, -2.5, 0.87);
    float peak = 0;
    for (float v : lowered) {
        peak = std::max(peak, std::fabs(v));
    }
    // No step between neighbours larger than the sound's own steepest.
    const std::vector<float> plain = vowel(1.0);
    float steepest = 0;
    for (std::size_t i = 1; i < plain.size(); ++i) {
        steepest = std::max(steepest, std::fabs(plain[i] - plain[i - 1]));
    }
    // The second join is at from + length, not at to, because the span has grown. Forty samples on
    // either side are 2.5 ms.
    for (std::size_t at : {from, from + length}) {
        for (std::size_t i = at - 40; i < at + 40; ++i) {
            EXPECT_LE(std::fabs(lowered[i] - lowered[i - 1]), steepest * 1.05f) << "at " << i << " near the join at " << at;
        }
    }
    EXPECT_LE(peak, 1.5f * *std::max_element(plain.begin(), plain.end()));
}

TEST(SpanLoweringTest, AnEmptySpanChangesNothing)
{
    std::vector<float> s = vowel(0.2);
    const std::vector<float> plain = s;
    // First a span of no width, then one wholly past the end; both must return 0 and leave the
    // samples exactly equal.
    EXPECT_EQ(content::SpanLowering::lower(s, RATE, 100, 100, -2.5, 0.87), 0u);
    EXPECT_EQ(content::SpanLowering::lower(s, RATE, s.size() + 5, s.size() + 50, -2.5, 0.87), 0u);
    EXPECT_EQ(s, plain);
}
