// Speaks one line for a sound recipe: 44100 Hz mono 16-bit WAV.
//
//   speak <voice slt|rms> <stretch> <pitch mean Hz, 0 = voice's own> <pitch spread Hz> <formant scale, 1 = voice's own> <out.wav> <text>

#include "content/Resampler.h"
#include "content/SpeechSynth.h"
#include "content/WavFile.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::cerr << "usage: speak <voice> <stretch> <pitch mean> <pitch spread> <formant scale> <out.wav> <text>\n";
        return 2;
    }
    try {
        content::SpeechSynth synth(argv[1]);
        synth.setDurationStretch(std::strtof(argv[2], nullptr));
        synth.setPitch(std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr));
        synth.setFormantScale(std::strtof(argv[5], nullptr));
        const auto speech = synth.speak(argv[7]);
        const auto samples = content::Resampler::convert(speech.samples, speech.sampleRate, 44100);
        content::WavFile wav;
        wav.samples.reserve(samples.size());
        for (float v : samples) {
            wav.samples.push_back(static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f)));
        }
        wav.write(argv[6]);
    } catch (const std::exception& e) {
        std::cerr << "speak: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
