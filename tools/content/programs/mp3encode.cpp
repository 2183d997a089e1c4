// Encodes a 16-bit WAV as constant-rate MP3 with the LAME info tag.
//
//   mp3encode <in.wav> <out.mp3> <kbps>

#include "content/Mp3Encoder.h"
#include "content/WavFile.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: mp3encode <in.wav> <out.mp3> <kbps>\n";
        return 2;
    }
    try {
        const auto wav = content::WavFile::read(argv[1]);
        if (wav.sampleRate != 44100) {
            throw std::runtime_error(std::string(argv[1]) + " is not at 44100 Hz");
        }
        content::Mp3Encoder::writeFile(argv[2], content::Mp3Encoder::encode(wav.samples, wav.channels, wav.sampleRate, std::atoi(argv[3])));
    } catch (const std::exception& e) {
        std::cerr << "mp3encode: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
