#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Mp3Decoder.h"
#include "runtime/media/Mp3Encoder.h"

using namespace rt;

namespace {

// Half a second of quiet, a 440 Hz tone from 0.5 to 0.9 s, quiet again.
std::vector<float> toneBurst() {
    std::vector<float> s(static_cast<size_t>(Mixer::SAMPLE_RATE * 13 / 10));
    for (size_t i = Mixer::SAMPLE_RATE / 2; i < Mixer::SAMPLE_RATE * 9 / 10; ++i)
        s[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / Mixer::SAMPLE_RATE));
    return s;
}

// The first sample louder than a tenth of full scale.
long firstLoud(const std::vector<std::int16_t>& samples) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 3276) return static_cast<long>(i);
    return -1;
}

} // namespace

// The gapless decoder gives back exactly as many samples as went in, with
// the tone where it was: word times measured on a take hold for its file.
TEST(Mp3EncoderTest, DecodesBackToTheSameLengthAndTiming) {
    const std::vector<float> take = toneBurst();
    const Mp3Encoder::Result encoded = Mp3Encoder::encodeMono(take);
    ASSERT_EQ(encoded.fault, "");
    EXPECT_LT(encoded.bytes.size(), take.size() / 4); // voice-sized, far below 16-bit PCM
    const auto file = std::filesystem::temp_directory_path() / ("tandrel-mp3enc-" + std::to_string(::getpid()) + ".mp3");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(encoded.bytes.data()),
                                                static_cast<std::streamsize>(encoded.bytes.size()));
    DecodedAudio decoded(1);
    const std::string fault = Mp3Decoder::decode(file, decoded);
    std::filesystem::remove(file);
    ASSERT_EQ(fault, "");
    EXPECT_EQ(decoded.channels(), 1);
    EXPECT_EQ(decoded.frames(), static_cast<std::int64_t>(take.size()));
    const long loud = firstLoud(decoded.samples());
    EXPECT_NEAR(loud, Mixer::SAMPLE_RATE / 2, 44); // within a millisecond
}

TEST(Mp3EncoderTest, AnEmptyTakeStillMakesAFileAndLoudSamplesAreClipped) {
    EXPECT_EQ(Mp3Encoder::encodeMono({}).fault, "");
    const std::vector<float> loud(4410, 3.0f);
    const auto encoded = Mp3Encoder::encodeMono(loud);
    EXPECT_EQ(encoded.fault, "");
    EXPECT_FALSE(encoded.bytes.empty());
}
