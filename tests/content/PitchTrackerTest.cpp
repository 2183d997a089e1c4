#include "content/PitchTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// A voice-like tone: the first eight harmonics, the second and third the
// strongest, so a tracker that lands on a harmonic instead of the fundamental shows.
std::vector<float> voiced(double hz, int rate, double seconds)
{
    const double amplitude[] = {0.3, 0.6, 0.5, 0.3, 0.2, 0.15, 0.1, 0.05};
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double v = 0;
        for (int h = 0; h < 8; ++h) {
            v += amplitude[h] * std::sin(2 * M_PI * hz * (h + 1) * static_cast<double>(i) / rate);
        }
        s[i] = static_cast<float>(0.3 * v);
    }
    return s;
}

} // namespace

TEST(PitchTrackerTest, FindsTheFundamentalAcrossTheVoicesRange)
{
    struct Case {
        double hz;
        int rate;
    };
    // The wolf, both narrators, the brothers; at the mixer's rate and at one the
    // analysis rate does not divide.
    for (const Case c : {Case{52, 44100}, Case{64, 44100}, Case{104, 44100}, Case{172, 44100}, Case{250, 44100}, Case{350, 44100}, Case{650, 44100},
             Case{104, 16000}, Case{300, 16000}}) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz at " + std::to_string(c.rate));
        const auto r = content::PitchTracker::track(voiced(c.hz, c.rate, 0.5), c.rate);
        EXPECT_GT(r.voicedHz.size(), static_cast<std::size_t>(0.8 * r.windows));
        EXPECT_NEAR(r.medianHz(), c.hz, 0.01 * c.hz);
    }
}

TEST(PitchTrackerTest, NoiseQuietAndTooShortGiveNoPitch)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<float> noise(44100);
    for (auto& v : noise) {
        v = uniform(random);
    }
    const auto n = content::PitchTracker::track(noise, 44100);
    EXPECT_LT(n.voicedHz.size(), static_cast<std::size_t>(0.05 * n.windows));

    const auto quiet = content::PitchTracker::track(std::vector<float>(44100, 0.0f), 44100);
    EXPECT_TRUE(quiet.voicedHz.empty());
    EXPECT_EQ(quiet.medianHz(), 0.0);

    EXPECT_TRUE(content::PitchTracker::track(voiced(200, 44100, 0.02), 44100).voicedHz.empty());
}

TEST(PitchTrackerTest, OnlyTheVoicedPartCounts)
{
    // A quarter second of tone, then three quarters of quiet: the median is the tone's.
    auto s = voiced(140, 44100, 0.25);
    s.resize(44100, 0.0f);
    const auto r = content::PitchTracker::track(s, 44100);
    EXPECT_NEAR(r.medianHz(), 140, 1.4);
    EXPECT_NEAR(static_cast<double>(r.voicedHz.size()), 22, 4) << "about 25 windows of 10 ms, less the edges";
    EXPECT_NEAR(content::PitchTracker::semitones(104, 208), 12.0, 1e-9);
    EXPECT_NEAR(content::PitchTracker::semitones(172, 104), -8.71, 0.01);
}
