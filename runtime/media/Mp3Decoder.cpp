#include "runtime/media/Mp3Decoder.h"
#include <mpg123.h>
#include <mutex>
#include <system_error>
#include <vector>
#include "runtime/media/Mixer.h"

namespace rt {

namespace {

constexpr std::int64_t MAX_FRAMES_PER_BYTE = 12;

struct Handle {
    mpg123_handle* h = nullptr;
    ~Handle() {
        if (h) {
            mpg123_close(h);
            mpg123_delete(h);
        }
    }
};

bool initLibrary() {
    static bool ok = [] {
#if MPG123_API_VERSION < 46
        return mpg123_init() == MPG123_OK;
#else
        return true;
#endif
    }();
    return ok;
}

} // namespace

std::string Mp3Decoder::decode(const std::filesystem::path& file, DecodedAudio& out,
                               const std::function<void(const Progress&)>& onProgress,
                               const std::atomic<bool>* cancel) {
    if (!initLibrary()) return "mpg123 unavailable";
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return "cannot open " + file.string();

    Handle handle;
    int err = MPG123_OK;
    handle.h = mpg123_new(nullptr, &err);
    if (!handle.h) return "mpg123_new failed";
    mpg123_param(handle.h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(handle.h);
    mpg123_format(handle.h, Mixer::SAMPLE_RATE, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle.h, file.c_str()) != MPG123_OK) return "cannot open " + file.string();

    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.h, &rate, &channels, &encoding) != MPG123_OK)
        return "not an MP3 at " + std::to_string(Mixer::SAMPLE_RATE) + " Hz: " + file.string();
    mpg123_format_none(handle.h);
    mpg123_format(handle.h, rate, channels, encoding);
    out.setChannels(channels);
    // The length comes from the file's own header, which a damaged file may
    // overstate without bound; no MP3 at this rate holds more than about 11
    // frames a byte (32 kbit/s), so the reservation is held to that.
    if (off_t length = mpg123_length(handle.h); length > 0)
        out.reserveFrames(std::min<std::int64_t>(length, static_cast<std::int64_t>(size) * MAX_FRAMES_PER_BYTE));

    std::vector<unsigned char> buffer(1 << 16);
    std::int64_t frames = 0;
    std::uint64_t lastReport = 0;
    for (;;) {
        if (cancel && cancel->load()) return "cancelled";
        size_t done = 0;
        err = mpg123_read(handle.h, buffer.data(), buffer.size(), &done);
        const std::int64_t got = static_cast<std::int64_t>(done / (sizeof(std::int16_t) * static_cast<size_t>(channels)));
        if (got > 0) {
            out.append(reinterpret_cast<const std::int16_t*>(buffer.data()), got);
            frames += got;
        }
        if (err == MPG123_NEW_FORMAT) {
            // A change of format mid-stream cannot be mixed without resampling.
            mpg123_getformat(handle.h, &rate, &channels, &encoding);
            if (channels != out.channels()) return "format changes inside " + file.string();
            continue;
        }
        if (err == MPG123_DONE) break;
        if (err != MPG123_OK) {
            if (frames == 0) return "damaged MP3: " + file.string();
            break; // keep what decoded before the damage
        }
        const off_t pos = mpg123_tell_stream(handle.h);
        const std::uint64_t loaded = pos > 0 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(pos), size) : 0;
        if (onProgress && frames > 0 && loaded >= lastReport + (1u << 16)) {
            lastReport = loaded;
            onProgress({loaded, size, frames});
        }
    }
    if (frames == 0) return "no audio in " + file.string();
    out.markComplete();
    if (onProgress) onProgress({size, size, frames});
    return {};
}

} // namespace rt
