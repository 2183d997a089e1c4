/*
 * Decodes the shipped sounds with Mp3Decoder and measures their samples, so a bad recording fails
 * here instead of in the app. Two tests walk the list from namedSounds(), one for level, edges and
 * length, one for spoken lines that end too abruptly; the other two take the wind loop and the
 * music tracks by path. Levels are relative to a full scale of 32768, and windows are counted in
 * samples of all channels together. The files are read from the source tree, so contentSourceDir()
 * must point at it.
 */
#include "ContentFiles.h"

#include "content/Mp3Decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

TEST(SoundAssetsTest, EveryNamedSoundExistsDecodesAndFitsItsMoment)
{
    const std::string root = contentSourceDir() + "/assets/sound/";
    std::uintmax_t bytes = 0;
    for (const NamedSound& s : namedSounds()) {
        SCOPED_TRACE(s.path);
        const std::string path = root + s.path;
        // A missing file ends the whole test here, because the size and the decoding below need
        // it.
        ASSERT_TRUE(std::filesystem::exists(path));
        bytes += std::filesystem::file_size(path);
        content::Mp3Decoder::Audio audio;
        ASSERT_NO_THROW(audio = content::Mp3Decoder::decodeFile(path));
        EXPECT_EQ(audio.sampleRate, 44100);
        double peak = 0;
        double sum = 0;
        for (auto v : audio.samples) {
            // Full scale becomes 1.0: a sample of 16384 counts as 0.5 for the peak and adds 0.25
            // to the sum of squares.
            peak = std::max(peak, std::fabs(v / 32768.0));
            sum += (v / 32768.0) * (v / 32768.0);
        }
        // The 1e-12 keeps the logarithm finite: a file of zeros reads -240 dB instead of minus
        // infinity. The value is only printed; the peak is what the test judges.
        const double rmsDb = 20 * std::log10(std::sqrt(sum / static_cast<double>(audio.samples.size())) + 1e-12);
        EXPECT_GT(peak, 0.05) << "audible";
        EXPECT_LT(peak, 0.999) << "not clipped";
        // Edges fade in and out: nothing jumps in the first and last quarter millisecond
        // (the loop is checked at its seam instead).
        const std::size_t edge = static_cast<std::size_t>(audio.sampleRate / 4000 * audio.channels);
        // The exemption hangs on this exact path, so a renamed loop would be held to the edge
        // limit again.
        const bool loops = s.path == "activity/wind.mp3";
        // At 44100 Hz the whole-number division gives 11 frames, so 11 samples in mono and 22 in
        // stereo are looked at from each end. The limit of 1000 is about 3% of full scale.
        for (std::size_t i = 0; i < edge && !loops; ++i) {
            EXPECT_LT(std::abs(audio.samples[i]), 1000) << "click at the start";
            EXPECT_LT(std::abs(audio.samples[audio.samples.size() - 1 - i]), 1000) << "click at the end";
        }
        // A segment length of zero turns the length check off. The tolerance is 0.6 s up to a
        // segment of 2 s and 30% beyond that, so 10 s may be off by 3 s.
        if (s.segmentSeconds > 0) {
            EXPECT_NEAR(audio.seconds(), s.segmentSeconds, std::max(0.6, 0.3 * s.segmentSeconds)) << "lasts about as long as its segment";
        }
        std::printf("%-52s %6.2f s  peak %6.1f dB  rms %6.1f dB\n", s.path.c_str(), audio.seconds(), 20 * std::log10(peak), rmsDb);
    }
    std::printf("named sounds: %zu files, %.1f MB\n", namedSounds().size(), static_cast<double>(bytes) / 1e6);
}

// A line cut off by its file's end stops at full voice; one that ends inside
// it has faded long before: the last 50 ms of every sound with a spoken line
// stay 30 dB under its loudest 50 ms.
TEST(SoundAssetsTest, NoSpokenLineIsCutAtItsFilesEnd)
{
    const std::string root = contentSourceDir();
    int checked = 0;
    for (const NamedSound& s : namedSounds()) {
        // Dropping the last four characters takes off ".mp3": activity/wind.mp3 looks for
        // art/sound/activity/wind.recipe. A recipe that cannot be opened gives no lines, so its
        // sound is skipped as unspoken.
        std::ifstream recipe(root + "/art/sound/" + s.path.substr(0, s.path.size() - 4) + ".recipe");
        std::string line;
        bool speaks = false;
        while (std::getline(recipe, line)) {
            // Only a "say " at the very start of a line counts; an indented one does not.
            speaks = speaks || line.rfind("say ", 0) == 0;
        }
        if (!speaks) {
            continue;
        }
        SCOPED_TRACE(s.path);
        const auto audio = content::Mp3Decoder::decodeFile(root + "/assets/sound/" + s.path);
        const std::size_t window = static_cast<std::size_t>(audio.sampleRate / 20 * audio.channels);
        // Without this a short file would make the size minus window below wrap around to a huge
        // index.
        ASSERT_GT(audio.samples.size(), 2 * window);
        // Mean square without the root, which is why the ratio below is multiplied by 10 and not
        // 20.
        const auto energy = [&](std::size_t from) {
            double e = 0;
            for (std::size_t i = from; i < from + window; ++i) {
                e += (audio.samples[i] / 32768.0) * (audio.samples[i] / 32768.0);
            }
            return e / static_cast<double>(window);
        };
        double loudest = 0;
        // Windows overlap by three quarters, so a short loud syllable is not split between two
        // windows and underrated.
        for (std::size_t i = 0; i + window <= audio.samples.size(); i += window / 4) {
            loudest = std::max(loudest, energy(i));
        }
        // A tail with a thousandth of the loudest energy sits at -30 dB. The added 1e-12 holds a
        // silent tail at -120 dB.
        const double tailDb = 10 * std::log10(energy(audio.samples.size() - window) / loudest + 1e-12);
        EXPECT_LT(tailDb, -30.0) << "the last 50 ms are only " << -tailDb << " dB under the loudest";
        ++checked;
    }
    // Keeps the test from passing on nothing, as it would if the recipes were not found.
    EXPECT_GT(checked, 20);
}

TEST(SoundAssetsTest, TheWindLoopsWithoutAClick)
{
    const auto audio = content::Mp3Decoder::decodeFile(contentSourceDir() + "/assets/sound/activity/wind.mp3");
    ASSERT_GT(audio.seconds(), 2.0) << "long enough to loop";
    // Across the seam the signal moves no more than it does inside the loop.
    const auto& s = audio.samples;
    // The steepest step within the loop is the yardstick for the jump from its last sample back to
    // its first.
    double largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(static_cast<double>(s[i]) - s[i - 1]));
    }
    const double seam = std::fabs(static_cast<double>(s.front()) - s.back());
    EXPECT_LE(seam, largestStep);
    // Level at the seam matches the level in the middle.
    const auto rms = [&](std::size_t from, std::size_t n) {
        double e = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            e += static_cast<double>(s[i]) * s[i];
        }
        return std::sqrt(e / static_cast<double>(n));
    };
    // 4410 samples at 44100 Hz. The two seconds asserted above leave room for this many from the
    // middle onwards.
    const std::size_t n = static_cast<std::size_t>(audio.sampleRate / 10);
    const double middle = rms(s.size() / 2, n);
    EXPECT_GT(rms(0, n), 0.5 * middle);
    EXPECT_GT(rms(s.size() - n, n), 0.5 * middle);
}

TEST(SoundAssetsTest, TheMusicTracksFlowIntoOneAnother)
{
    // Each track follows the other on the cover, so neither end may hold a
    // silence: at most 0.3 s under -50 dBFS (10 ms windows) at either end.
    for (const char* name : {"Track IX (Fin).mp3", "Track VIII (now version).mp3"}) {
        SCOPED_TRACE(name);
        const auto audio = content::Mp3Decoder::decodeFile(contentSourceDir() + "/assets/sound/" + name);
        ASSERT_GT(audio.seconds(), 60.0);
        const std::size_t window = static_cast<std::size_t>(audio.sampleRate / 100 * audio.channels);
        // -50 dBFS is an RMS of about 104 on the 16-bit scale.
        const double quiet = 32768.0 * std::pow(10.0, -50.0 / 20.0);
        const auto loud = [&](std::size_t from) {
            double e = 0;
            for (std::size_t i = from; i < from + window; ++i) {
                e += static_cast<double>(audio.samples[i]) * audio.samples[i];
            }
            return std::sqrt(e / static_cast<double>(window)) >= quiet;
        };
        // A remainder shorter than one window at the end is left out. Both counts stop at this
        // number, so an entirely silent track ends the loops too.
        const std::size_t windows = audio.samples.size() / window;
        std::size_t head = 0, tail = 0;
        while (head < windows && !loud(head * window)) ++head;
        while (tail < windows && !loud((windows - 1 - tail) * window)) ++tail;
        // 30 quiet windows are the most allowed; 31 fail.
        EXPECT_LE(head * 0.01, 0.3) << "quiet at the start";
        EXPECT_LE(tail * 0.01, 0.3) << "quiet at the end";
    }
}
