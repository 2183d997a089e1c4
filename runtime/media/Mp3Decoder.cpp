/*
 * Turns an MP3 file into 16-bit frames at the mixer's rate, using one mpg123 handle per decoder.
 * open() settles the format and sizes the read buffer, seek() may then move the start, and
 * decodeMore() appends to the caller's audio until less than one full read fits or the stream
 * ends. The state between calls lives in State, so decoding can pause and go on later. decode()
 * runs the same steps once with a decoder of its own.
 */
#include "runtime/media/Mp3Decoder.h"
#include <mpg123.h>
#include <algorithm>
#include <system_error>
#include <vector>
#include "runtime/media/Mixer.h"

namespace rt {

namespace {

constexpr std::int64_t MAX_FRAMES_PER_BYTE = 12;

bool initLibrary() {
    // A static local is initialised once even when several threads open decoders together; from
    // API 46 on mpg123 needs no init call.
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

struct Mp3Decoder::State {
    mpg123_handle* h = nullptr;
    std::filesystem::path file;
    std::uint64_t size = 0;
    int channels = 0;
    std::int64_t frames = 0; // decoded by this decoder
    bool seeked = false;      // then an end before any audio is only the end
    std::uint64_t lastReport = 0;
    std::vector<unsigned char> buffer;
    ~State() {
        if (h) {
            mpg123_close(h);
            mpg123_delete(h);
        }
    }
};

Mp3Decoder::Mp3Decoder() : m_state(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
Mp3Decoder::~Mp3Decoder() = default;

std::string Mp3Decoder::open(const std::filesystem::path& file, DecodedAudio& out) {
    if (!initLibrary()) return "mpg123 unavailable";
    // A fresh State closes the handle of an earlier open() and clears its counts and seek flag.
    m_state = std::make_unique<State>();
    State& s = *m_state;
    s.file = file;
    std::error_code ec;
    s.size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return "cannot open " + file.string();

    int err = MPG123_OK;
    s.h = mpg123_new(nullptr, &err);
    if (!s.h) return "mpg123_new failed";
    mpg123_param(s.h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // With all formats cleared and just this rate allowed, mpg123_getformat() below fails for a
    // file at another rate.
    mpg123_format_none(s.h);
    mpg123_format(s.h, Mixer::SAMPLE_RATE, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(s.h, file.c_str()) != MPG123_OK) return "cannot open " + file.string();

    long rate = 0;
    int encoding = 0;
    if (mpg123_getformat(s.h, &rate, &s.channels, &encoding) != MPG123_OK)
        return "not an MP3 at " + std::to_string(Mixer::SAMPLE_RATE) + " Hz: " + file.string();
    // Narrowed to the format found, since the buffer size and out's channels are fixed from it.
    mpg123_format_none(s.h);
    mpg123_format(s.h, rate, s.channels, encoding);
    out.setChannels(s.channels);
    // Stereo takes 16384 * 2 * 2 = 65536 bytes, mono half of that.
    s.buffer.resize(static_cast<size_t>(READ_FRAMES) * sizeof(std::int16_t) * static_cast<size_t>(s.channels));
    return {};
}

std::int64_t Mp3Decoder::statedFrames() const {
    if (!m_state->h) return 0;
    // The length comes from the file's own header, which a damaged file may
    // overstate without bound; no MP3 at this rate holds more than about 11
    // frames a byte (32 kbit/s), so it is held to that.
    const off_t length = mpg123_length(m_state->h);
    if (length <= 0) return 0;
    // A file of 1000 bytes is held to 12000 frames, whatever its header says.
    return std::min<std::int64_t>(length, static_cast<std::int64_t>(m_state->size) * MAX_FRAMES_PER_BYTE);
}

bool Mp3Decoder::seek(std::int64_t frame) {
    if (!m_state->h || mpg123_seek(m_state->h, static_cast<off_t>(frame), SEEK_SET) < 0) return false;
    m_state->seeked = true;
    return true;
}

std::string Mp3Decoder::decodeMore(DecodedAudio& out, const std::function<void(const Progress&)>& onProgress,
                                   const std::atomic<bool>* cancel) {
    State& s = *m_state;
    if (!s.h) return "not open";
    // Leaving here returns "" without marking out complete, which tells the caller to come back
    // once there is room.
    while (out.room() >= READ_FRAMES) {
        if (cancel && cancel->load()) return "cancelled";
        size_t done = 0;
        const int err = mpg123_read(s.h, s.buffer.data(), s.buffer.size(), &done);
        const std::int64_t got = static_cast<std::int64_t>(done / (sizeof(std::int16_t) * static_cast<size_t>(s.channels)));
        // Stored before err is looked at, as a read that ends or fails may still have delivered
        // frames.
        if (got > 0) {
            out.append(reinterpret_cast<const std::int16_t*>(s.buffer.data()), got);
            s.frames += got;
        }
        if (err == MPG123_NEW_FORMAT) {
            // A change of format mid-stream cannot be mixed without resampling.
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(s.h, &rate, &channels, &encoding);
            if (channels != out.channels()) return "format changes inside " + s.file.string();
            continue;
        }
        if (err != MPG123_OK && s.frames == 0 && !(err == MPG123_DONE && s.seeked))
            return (err == MPG123_DONE ? "no audio in " : "damaged MP3: ") + s.file.string();
        if (err != MPG123_OK) { // the end, or damage after some audio: what decoded before it stays
            out.markComplete();
            if (onProgress) onProgress({s.size, s.size, s.frames});
            return {};
        }
        const off_t pos = mpg123_tell_stream(s.h);
        const std::uint64_t loaded = pos > 0 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(pos), s.size) : 0;
        // Reports come at least 64 KiB of input apart and not before the first audio: after one at
        // 70000 bytes, the next waits for 135536.
        if (onProgress && s.frames > 0 && loaded >= s.lastReport + (1u << 16)) {
            s.lastReport = loaded;
            onProgress({loaded, s.size, s.frames});
        }
    }
    return {};
}

std::string Mp3Decoder::decode(const std::filesystem::path& file, DecodedAudio& out,
                               const std::function<void(const Progress&)>& onProgress,
                               const std::atomic<bool>* cancel) {
    Mp3Decoder decoder;
    if (std::string error = decoder.open(file, out); !error.empty()) return error;
    if (const std::int64_t stated = decoder.statedFrames(); stated > 0) out.reserveFrames(stated);
    return decoder.decodeMore(out, onProgress, cancel);
}

} // namespace rt
