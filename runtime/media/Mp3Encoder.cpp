/*
 * Turns float samples into a complete MP3 in memory. One function sets up a LAME encoder, feeds it
 * a clamped copy of the input in steps, flushes what LAME still holds, then writes the final tag
 * over the first frame. Output gathers in a local vector and reaches the result only at the end,
 * so a failure returns no partial bytes.
 */
#include "runtime/media/Mp3Encoder.h"
#include <lame/lame.h>
#include <algorithm>
#include <memory>
#include "runtime/media/Mixer.h"

namespace rt {

namespace {

// Lets the unique_ptr close the encoder on every early return.
struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// LAME's own bound for one call's output, plus a frame's worth.
int bufferFor(size_t samples) { return static_cast<int>(samples + samples / 4 + 7200); }

} // namespace

Mp3Encoder::Result Mp3Encoder::encodeMono(std::span<const float> samples) {
    Result result;
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) return {{}, "the MP3 encoder could not start"};
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), Mixer::SAMPLE_RATE);
    // Left unset, LAME may choose a lower rate to suit the quality, and the decoder accepts only
    // the mixer's rate.
    lame_set_out_samplerate(lame.get(), Mixer::SAMPLE_RATE);
    lame_set_VBR(lame.get(), vbr_default);
    lame_set_VBR_quality(lame.get(), 5.0f);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // An ID3v2 tag in front would shift the first frame away from out.begin(), where the gapless
    // tag is copied.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) return {{}, "the MP3 encoder refused its settings"};

    std::vector<float> clipped(samples.begin(), samples.end());
    for (float& v : clipped) v = std::clamp(v, -1.0f, 1.0f);
    // One call at a time of at most this many samples keeps the buffer small.
    constexpr size_t STEP = 1 << 16;
    std::vector<unsigned char> out;
    std::vector<unsigned char> chunk(static_cast<size_t>(bufferFor(STEP)));
    // 150000 samples go in as 65536, 65536 and 18928.
    for (size_t at = 0; at < clipped.size(); at += STEP) {
        const size_t n = std::min(STEP, clipped.size() - at);
        const int written = lame_encode_buffer_ieee_float(lame.get(), clipped.data() + at, clipped.data() + at,
                                                          static_cast<int>(n), chunk.data(),
                                                          static_cast<int>(chunk.size()));
        if (written < 0) return {{}, "the MP3 encoder failed (" + std::to_string(written) + ")"};
        // LAME may return 0 while it buffers input; then nothing is appended.
        out.insert(out.end(), chunk.begin(), chunk.begin() + written);
    }
    const int flushed = lame_encode_flush(lame.get(), chunk.data(), static_cast<int>(chunk.size()));
    if (flushed < 0) return {{}, "the MP3 encoder failed at the end (" + std::to_string(flushed) + ")"};
    out.insert(out.end(), chunk.begin(), chunk.begin() + flushed);

    // The first frame was written as a placeholder of the tag's size.
    std::vector<unsigned char> tag(chunk.size());
    // Must follow the flush: the padding and totals are not final before it.
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > out.size()) return {{}, "the MP3 encoder gave no gapless tag"};
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    result.bytes.assign(out.begin(), out.end());
    return result;
}

} // namespace rt
