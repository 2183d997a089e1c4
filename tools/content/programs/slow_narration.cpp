// Makes the slower reading of one page in one voice from its normal-speed
// narration: the recording stretched in time with sox's tempo effect for
// speech (the pitch kept), and the page text with every unit time divided by
// the speed, so the words light as they are heard.
//
//   slow_narration <normal.mp3> <normal.json> <slow.mp3> <slow.json>
//
// The recording is decoded gaplessly, stretched as PCM and encoded again
// with the LAME tag, so no encoder delay moves the words against their times.
// Nothing is written unless both files were made.

#include "content/Mp3Decoder.h"
#include "content/Mp3Encoder.h"
#include "content/WavFile.h"
#include "runtime/io/FileSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

constexpr double SPEED = 0.8;
constexpr int NARRATION_KBPS = 64;

// Runs sox on the two files, without a shell between.
void stretch(const std::string& in, const std::string& out)
{
    const std::string speed = std::to_string(SPEED);
    const char* argv[] = {"sox", "-R", "-V1", in.c_str(), out.c_str(), "tempo", "-s", speed.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        throw std::runtime_error("cannot start sox");
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("sox failed on " + in);
    }
}

// Every "time" of the page text divided by the speed, to the millisecond the
// page text keeps; a null time stays null.
std::string slowerTimes(const std::string& json)
{
    static const std::regex time("(\"time\":\\s*)(-?[0-9]+(?:\\.[0-9]+)?)");
    std::string out;
    auto last = json.cbegin();
    for (std::sregex_iterator it(json.begin(), json.end(), time), end; it != end; ++it) {
        const auto& m = *it;
        out.append(last, m[0].first);
        char number[32];
        std::snprintf(number, sizeof number, "%.3f", std::round(std::stod(m[2].str()) / SPEED * 1000.0) / 1000.0);
        out += m[1].str() + number;
        last = m[0].second;
    }
    out.append(last, json.cend());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: slow_narration <normal.mp3> <normal.json> <slow.mp3> <slow.json>\n";
        return 2;
    }
    const std::string normalSound = argv[1], normalText = argv[2], slowSound = argv[3], slowText = argv[4];
    const std::string plainWav = slowSound + ".in.wav", slowWav = slowSound + ".out.wav";
    try {
        const auto text = rt::FileSystem::readText(normalText);
        if (!text) {
            throw std::runtime_error("cannot read " + normalText);
        }
        const auto audio = content::Mp3Decoder::decodeFile(normalSound);
        content::WavFile wav;
        wav.samples = audio.samples;
        wav.channels = audio.channels;
        wav.sampleRate = static_cast<int>(audio.sampleRate);
        wav.write(plainWav);
        stretch(plainWav, slowWav);
        const auto slow = content::WavFile::read(slowWav);
        std::remove(plainWav.c_str());
        std::remove(slowWav.c_str());
        const std::string part = slowSound + ".new";
        content::Mp3Encoder::writeFile(part, content::Mp3Encoder::encode(slow.samples, slow.channels, slow.sampleRate, NARRATION_KBPS));
        const std::string textPart = slowText + ".new";
        if (!rt::FileSystem::writeText(textPart, slowerTimes(*text)) || std::rename(part.c_str(), slowSound.c_str()) != 0 ||
            std::rename(textPart.c_str(), slowText.c_str()) != 0) {
            std::remove(part.c_str());
            std::remove(textPart.c_str());
            throw std::runtime_error("cannot write " + slowSound + " and " + slowText);
        }
        std::printf("%s: %.2f s, slower %.2f s\n", slowSound.c_str(), audio.seconds(),
            static_cast<double>(slow.samples.size()) / slow.channels / slow.sampleRate);
    } catch (const std::exception& e) {
        std::remove(plainWav.c_str());
        std::remove(slowWav.c_str());
        std::cerr << "slow_narration: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
