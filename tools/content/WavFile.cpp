/*
 * Reads a 16-bit WAV file into interleaved samples and writes such samples back behind a fixed
 * 44-byte header. read() loads the whole file, then walks its chunks until it has met a format
 * and, after it, the data. Numbers are put together and taken apart byte by byte, lowest first, so
 * the host's byte order plays no part.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace content {

namespace {

// The top byte is widened to unsigned first; as a plain int, a value of 128 or more would be
// shifted into the sign bit.
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}
void put16(std::string& s, std::uint16_t v)
{
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

} // namespace

WavFile WavFile::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes and fails here as well.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a WAV file: " + path);
    }
    WavFile wav;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint32_t size = le32(&b[pos + 4]);
        const std::size_t body = pos + 8;
        // A chunk that runs past the end stops the walk, except "data", which is shortened to the
        // bytes present.
        if (body + size > b.size() && std::memcmp(&b[pos], "data", 4) != 0) {
            break;
        }
        // The 16 bytes are needed because the bit depth is read at offset 14.
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
            const std::uint16_t format = le16(&b[body]);
            wav.channels = le16(&b[body + 2]);
            wav.sampleRate = static_cast<int>(le32(&b[body + 4]));
            const std::uint16_t bits = le16(&b[body + 14]);
            if ((format != 1 && format != 0xfffe) || bits != 16) {
                throw std::runtime_error("only 16-bit PCM WAV is read: " + path);
            }
            haveFormat = true;
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            if (!haveFormat) {
                break;
            }
            // Halving drops an odd last byte: 7 bytes give 3 samples.
            const std::size_t n = std::min<std::size_t>(size, b.size() - body) / 2;
            wav.samples.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                wav.samples[i] = static_cast<std::int16_t>(le16(&b[body + 2 * i]));
            }
            return wav;
        }
        // Chunks are padded to even length: one of 5 bytes with its body at 20 is followed by the
        // next at 26.
        pos = body + size + (size & 1);
    }
    throw std::runtime_error("WAV file without format or data: " + path);
}

void WavFile::write(const std::string& path) const
{
    std::string s = "RIFF";
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data header make 36. With 100 samples it is 236, in a file of 244 bytes.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, static_cast<std::uint16_t>(channels));
    put32(s, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in mono gives 88200.
    put32(s, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(s, static_cast<std::uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (auto v : samples) {
        // The cast keeps the bit pattern, so -1 is written as ff ff and read() gets -1 back.
        put16(s, static_cast<std::uint16_t>(v));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace content
