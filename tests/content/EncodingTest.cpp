/*
 * Sends generated sine tones through the MP3 encoder and decoder and checks that frame count,
 * channels, rate and waveform come back. Junk and missing files must throw, and the resampler must
 * keep both duration and amplitude. Expected samples come from the input vector or from the sine
 * formula itself, so no reference files are needed. The tests that use the disk work in a
 * temporary folder named after the process id and remove it as their last step.
 */
#include "content/Mp3Decoder.h"
#include "content/Mp3Encoder.h"
#include "content/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Samples are interleaved. With two channels the second is at 550 Hz against 440 Hz for the first,
// so swapped or mixed channels would show in the comparison.
std::vector<std::int16_t> tone(std::size_t frames, int channels)
{
    std::vector<std::int16_t> s(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            s[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * (440.0 + 110 * c) * static_cast<double>(i) / 44100.0));
        }
    }
    return s;
}

} // namespace

// The info tag must let a gapless decoder return exactly what went in, whatever
// the length: shorter than a frame, one sample either side of a frame, longer.
TEST(EncodingTest, GaplessDecodingGivesBackEverySample)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tandrel-enc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int channels : {1, 2}) {
        for (std::size_t frames : {std::size_t{1}, std::size_t{576}, std::size_t{1151}, std::size_t{1152}, std::size_t{1153}, std::size_t{44100}, std::size_t{100003}}) {
            SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(frames) + " frames");
            const auto path = (dir / "t.mp3").string();
            const auto in = tone(frames, channels);
            content::Mp3Encoder::writeFile(path, content::Mp3Encoder::encode(in, channels, 44100, channels == 1 ? 64 : 112));
            const auto out = content::Mp3Decoder::decodeFile(path);
            EXPECT_EQ(out.channels, channels);
            EXPECT_EQ(out.sampleRate, 44100);
            // Must be an ASSERT: the loop below indexes the decoded samples by positions known to
            // exist only in the input.
            ASSERT_EQ(out.frames(), frames);
            if (frames >= 44100) {
                // No shift: the decoded tone lines up with the encoded one.
                double diff = 0;
                double energy = 0;
                // The index counts interleaved samples, so in stereo this range covers frames 5000
                // to 9999.
                for (std::size_t i = 10000; i < 20000; ++i) {
                    diff += std::pow(out.samples[i] - in[i], 2.0);
                    energy += std::pow(static_cast<double>(in[i]), 2.0);
                }
                // Error energy relative to signal energy. For the 440 Hz tone a shift of two
                // samples alone would give about 0.016 and fail.
                EXPECT_LT(diff / energy, 0.01);
            }
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(EncodingTest, DamagedOrMissingFilesAreReportedNotDecoded)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tandrel-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto junk = (dir / "junk.mp3").string();
    {
        std::FILE* f = std::fopen(junk.c_str(), "wb");
        std::fputs("this is not an mp3 file at all", f);
        std::fclose(f);
    }
    EXPECT_THROW(content::Mp3Decoder::decodeFile(junk), std::runtime_error);
    EXPECT_THROW(content::Mp3Decoder::decodeFile((dir / "missing.mp3").string()), std::runtime_error);
    std::filesystem::remove_all(dir);
}

// Word times are measured at the voice's rate; the rate change must not move them.
TEST(EncodingTest, ResamplingKeepsTimeAndLevel)
{
    std::vector<float> in(16000);
    for (std::size_t i = 0; i < in.size(); ++i) {
        in[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(i) / 16000.0));
    }
    const auto out = content::Resampler::convert(in, 16000, 44100);
    EXPECT_EQ(out.size(), 44100u);
    double diff = 0;
    // Output sample k is compared with the sine at k / 44100 s, so a change of level and a shift
    // in time both show: one output sample of shift would give an error of up to about 0.07.
    for (std::size_t k = 10000; k < 30000; ++k) {
        diff = std::max(diff, std::fabs(out[k] - 0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(k) / 44100.0)));
    }
    EXPECT_LT(diff, 0.01);
    EXPECT_EQ(content::Resampler::convert(std::vector<float>(3), 16000, 44100).size(), 9u); // ceil(3 * 2.75625)
    // Equal rates must return the input exactly, with no filtering error at all.
    EXPECT_EQ(content::Resampler::convert(in, 44100, 44100), in);
}
