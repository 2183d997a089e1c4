// Listening with numbers: for every MP3 below a folder, its length (gapless
// decoding), peak, RMS and loudest 50 ms RMS in dBFS, the quiet at its start
// and end, its longest quiet stretch inside (10 ms windows under -50 dBFS), and
// the median pitch of its voiced windows (the voice of a narration or a single
// line; a mix with tuned effects gives a mixed figure, tools/content/voice_report.sh
// measures every character line on its own).
//
//   sound_report <folder>

#include "content/Mp3Decoder.h"
#include "content/PitchTracker.h"
#include "runtime/media/DecodedAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: sound_report <folder>\n";
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (e.is_regular_file() && e.path().extension() == ".mp3") {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::printf("| sound | s | peak dB | RMS dB | 50 ms RMS peak dB | quiet at start s | quiet at end s | longest quiet inside s | median pitch Hz |\n|---|---|---|---|---|---|---|---|---|\n");
    int failures = 0;
    for (const auto& path : files) {
        try {
            const auto a = content::Mp3Decoder::decodeFile(path.string());
            const std::size_t ch = static_cast<std::size_t>(a.channels);
            const std::size_t frames = a.frames();
            const std::size_t win = static_cast<std::size_t>(a.sampleRate / 100); // 10 ms
            double peak = 0;
            double sum = 0;
            std::vector<double> windows;
            for (std::size_t f = 0; f + win <= frames; f += win) {
                double e = 0;
                for (std::size_t i = f * ch; i < (f + win) * ch; ++i) {
                    const double v = a.samples[i] / 32768.0;
                    e += v * v;
                    peak = std::max(peak, std::fabs(v));
                }
                sum += e;
                windows.push_back(std::sqrt(e / static_cast<double>(win * ch)));
            }
            double loudest = 0;
            for (std::size_t i = 0; i + 5 <= windows.size(); ++i) {
                double e = 0;
                for (std::size_t j = i; j < i + 5; ++j) {
                    e += windows[j] * windows[j];
                }
                loudest = std::max(loudest, std::sqrt(e / 5));
            }
            const double quiet = std::pow(10.0, -50.0 / 20.0);
            std::size_t first = 0;
            while (first < windows.size() && windows[first] < quiet) {
                ++first;
            }
            std::size_t last = windows.size();
            while (last > first && windows[last - 1] < quiet) {
                --last;
            }
            std::size_t longest = 0;
            std::size_t run = 0;
            for (std::size_t i = first; i < last; ++i) {
                run = windows[i] < quiet ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            const auto mono = rt::DecodedAudio::mono(a.samples, a.channels);
            const auto pitch = content::PitchTracker::track(mono, static_cast<int>(a.sampleRate));
            // Fewer than ten voiced windows (0.1 s) is no voice to speak of.
            const std::string pitchText = pitch.voicedHz.size() >= 10 ? std::to_string(static_cast<int>(std::lround(pitch.medianHz()))) : "-";
            const auto rel = std::filesystem::relative(path, argv[1]).string();
            std::printf("| %s | %.2f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f | %s |\n", rel.c_str(), a.seconds(), db(peak),
                db(std::sqrt(sum / static_cast<double>(windows.size() * win * ch))), db(loudest), static_cast<double>(first) / 100.0,
                static_cast<double>(windows.size() - last) / 100.0, static_cast<double>(longest) / 100.0, pitchText.c_str());
        } catch (const std::exception& e) {
            std::printf("| %s | cannot decode: %s |\n", path.string().c_str(), e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
