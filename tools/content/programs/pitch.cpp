// The median pitch of a voice recording, for the voice report.
//
//   pitch <file.wav | file.mp3>...
//
// Prints one line per file: the median in Hz (0 when nothing was voiced), the
// number of voiced 10 ms windows and of all windows.

#include "content/Mp3Decoder.h"
#include "content/PitchTracker.h"
#include "content/WavFile.h"
#include "runtime/media/DecodedAudio.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: pitch <file.wav | file.mp3>...\n";
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        try {
            std::vector<float> mono;
            int rate = 0;
            if (path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0) {
                const auto a = content::Mp3Decoder::decodeFile(path);
                mono = rt::DecodedAudio::mono(a.samples, a.channels);
                rate = static_cast<int>(a.sampleRate);
            } else {
                const auto w = content::WavFile::read(path);
                mono = rt::DecodedAudio::mono(w.samples, w.channels);
                rate = w.sampleRate;
            }
            const auto r = content::PitchTracker::track(mono, rate);
            std::printf("%.1f %zu %d %s\n", r.medianHz(), r.voicedHz.size(), r.windows, path.c_str());
        } catch (const std::exception& e) {
            std::cerr << "pitch: " << path << ": " << e.what() << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
