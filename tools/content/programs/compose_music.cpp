// Turns a music score (note data) into a standard MIDI file.
//
//   compose_music <score> <out.mid>
//   compose_music --length <score>     prints the tune's length in seconds

#include "content/Score.h"

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::string(argv[1]) == "--length") {
            std::printf("%.3f\n", content::Score::load(argv[2]).seconds());
            return 0;
        }
        if (argc != 3) {
            std::cerr << "usage: compose_music <score> <out.mid> | --length <score>\n";
            return 2;
        }
        const auto midi = content::Score::load(argv[1]).toMidi();
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
        if (!out) {
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
