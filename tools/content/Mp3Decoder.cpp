#include "Mp3Decoder.h"

#include <mpg123.h>

#include <memory>
#include <stdexcept>

namespace content {

Mp3Decoder::Audio Mp3Decoder::decodeFile(const std::string& path)
{
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> h(mpg123_new(nullptr, &err), mpg123_delete);
    if (!h) {
        throw std::runtime_error("mpg123 unavailable");
    }
    mpg123_param(h.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK) {
        throw std::runtime_error("cannot open " + path);
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK) {
        mpg123_close(h.get());
        throw std::runtime_error("not an MP3 stream: " + path);
    }
    mpg123_format_none(h.get());
    mpg123_format(h.get(), rate, channels, MPG123_ENC_SIGNED_16);

    Audio audio;
    audio.channels = channels;
    audio.sampleRate = rate;
    std::vector<unsigned char> buf(1 << 16);
    while (true) {
        size_t done = 0;
        const int r = mpg123_read(h.get(), buf.data(), buf.size(), &done);
        const auto* s = reinterpret_cast<const std::int16_t*>(buf.data());
        audio.samples.insert(audio.samples.end(), s, s + done / 2);
        if (r == MPG123_DONE) {
            break;
        }
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            mpg123_close(h.get());
            throw std::runtime_error("damaged MP3 stream: " + path);
        }
    }
    mpg123_close(h.get());
    if (audio.samples.empty()) {
        throw std::runtime_error("no audio in " + path);
    }
    return audio;
}

} // namespace content
