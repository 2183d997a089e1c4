/*
 * Encodes interleaved 16-bit samples to constant-bitrate MP3 in memory with LAME, and writes
 * finished bytes to disk. Encoding runs in a fixed order: settings, chunks, flush, then the info
 * tag laid over the first frame. Failures are thrown as std::runtime_error, and the encoder handle
 * is closed by hand before each throw, so a new early exit must close it too.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <cstring>
#include <stdexcept>

#include "runtime/io/FileSystem.h"

namespace content {

std::vector<std::uint8_t> Mp3Encoder::encode(const std::vector<std::int16_t>& samples, int channels, int sampleRate, int kbps)
{
    lame_t gf = lame_init();
    if (!gf) {
        throw std::runtime_error("lame_init failed");
    }
    lame_set_num_channels(gf, channels);
    lame_set_in_samplerate(gf, sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    // Keeps ID3 data out of the stream, so the frame reserved for the info tag starts at byte 0,
    // where the memcpy below puts it.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame rejects the encoder settings");
    }

    // A frame here is one sample per channel. LAME's worst case for n of them is 1.25 * n + 7200
    // bytes.
    const int frames = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(1.25 * frames + 7200 + 16384));
    int written = 0;
    const int chunk = 8192;
    for (int pos = 0; pos < frames; pos += chunk) {
        const int n = std::min(chunk, frames - pos);
        // A full chunk needs 1.25 * 8192 + 7200 = 17440 free bytes. Growing comes before dst is
        // taken, because resize can move the buffer.
        if (out.size() - static_cast<std::size_t>(written) < static_cast<std::size_t>(1.25 * n + 7200)) {
            out.resize(out.size() * 2);
        }
        const short* base = samples.data() + static_cast<std::size_t>(pos) * static_cast<std::size_t>(channels);
        auto* dst = out.data() + written;
        const int room = static_cast<int>(out.size()) - written;
        // Mono passes the same samples as left and right; n counts samples per channel in both
        // calls.
        const int r = channels == 1 ? lame_encode_buffer(gf, base, base, n, dst, room)
                                    : lame_encode_buffer_interleaved(gf, const_cast<short*>(base), n, dst, room);
        if (r < 0) {
            lame_close(gf);
            throw std::runtime_error("lame failed to encode");
        }
        written += r;
    }
    if (out.size() - static_cast<std::size_t>(written) < 7200) {
        out.resize(out.size() + 7200);
    }
    const int r = lame_encode_flush(gf, out.data() + written, static_cast<int>(out.size()) - written);
    if (r < 0) {
        lame_close(gf);
        throw std::runtime_error("lame failed to flush");
    }
    written += r;
    out.resize(static_cast<std::size_t>(written));

    // The stream's first frame was reserved for the tag; fill it in now that the
    // frame count and padding are known.
    std::uint8_t tag[2880];
    // Has to follow the flush, which settles the final counts, and precede lame_close, which frees
    // them.
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    lame_close(gf);
    if (tagSize == 0 || tagSize > out.size()) {
        throw std::runtime_error("lame wrote no info tag");
    }
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

void Mp3Encoder::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (!rt::FileSystem::writeBytes(path, bytes)) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace content
