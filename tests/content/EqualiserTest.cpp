#include "content/Equaliser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 16000;
constexpr double PI = 3.14159265358979323846;

std::vector<float> tone(double hz, double seconds)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(0.25 * std::sin(2 * PI * hz * static_cast<double>(i) / RATE));
    }
    return out;
}

// Level in dB of the middle half, away from the ends.
double middleDb(const std::vector<float>& s)
{
    double e = 0;
    for (std::size_t i = s.size() / 4; i < s.size() * 3 / 4; ++i) {
        e += static_cast<double>(s[i]) * s[i];
    }
    return 10 * std::log10(e / static_cast<double>(s.size() / 2));
}

const std::vector<content::Equaliser::Point> CURVE = {{200, -8}, {800, 4}, {1800, 6}, {3800, -3}};

} // namespace

TEST(EqualiserTest, ToneGainsFollowTheCurveBetweenAndBeyondItsPoints)
{
    struct Case {
        double hz;
        double db;
    };
    // At points, between two on the mel scale, and flat past both ends.
    const Case cases[] = {{200, -8}, {800, 4}, {1800, 6}, {3800, -3}, {120, -8}, {6000, -3}, {1200, 4.93}};
    // 1200 Hz lies 0.46 of the way from 800 to 1800 Hz on the mel scale (0.4 in Hz).
    EXPECT_NEAR(content::Equaliser::gainAt(CURVE, 1200), 4.93, 0.01);
    for (const Case& c : cases) {
        const std::vector<float> in = tone(c.hz, 0.5);
        const std::vector<float> out = content::Equaliser::apply(in, RATE, CURVE);
        ASSERT_EQ(out.size(), in.size());
        EXPECT_NEAR(middleDb(out) - middleDb(in), c.db, 0.6) << c.hz << " Hz";
    }
}

TEST(EqualiserTest, AClickStaysAtItsSampleAndNothingIsChangedWithoutACurve)
{
    std::vector<float> click(4001, 0.0f);
    click[2000] = 1.0f;
    const std::vector<float> out = content::Equaliser::apply(click, RATE, CURVE);
    std::size_t loudest = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        loudest = std::fabs(out[i]) > std::fabs(out[loudest]) ? i : loudest;
    }
    EXPECT_EQ(loudest, 2000u);
    EXPECT_NEAR(out[1999], out[2001], 1e-6); // linear phase: symmetric about the click
    EXPECT_FLOAT_EQ(out[0], 0.0f);           // the filter reaches a few ms, not the whole file

    EXPECT_EQ(content::Equaliser::apply(click, RATE, {}), click);
    EXPECT_TRUE(content::Equaliser::apply({}, RATE, CURVE).empty());
}
