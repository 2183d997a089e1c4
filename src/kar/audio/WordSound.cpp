/*
 * Copies a span out of an already decoded recording and plays the copy on a channel of its own.
 * play() runs the steps in order: trimmed() picks the frames, fade() shapes the copied samples,
 * and a fresh DecodedAudio feeds the SoundChannel. m_channel is set while a slice sounds; stop()
 * clears it silently, while the channel's own completion clears it and sends COMPLETE.
 */
#include "kar/audio/WordSound.h"
#include <algorithm>
#include <cstdlib>
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/SoundChannel.h"

WordSound::~WordSound() { stop(); }

WordSound::Slice WordSound::trimmed(const std::vector<std::int16_t>& samples, int channels, std::int64_t first) {
    const auto frames = static_cast<std::int64_t>(samples.size()) / std::max(channels, 1);
    const auto loud = [&](std::int64_t frame) {
        for (int c = 0; c < channels; ++c)
            if (std::abs(static_cast<int>(samples[static_cast<size_t>(frame * channels + c)])) > SILENCE_LEVEL) return true;
        return false;
    };
    std::int64_t a = 0;
    while (a < frames && !loud(a)) ++a;
    if (a == frames) return {first, first};
    std::int64_t b = frames;
    while (b > a && !loud(b - 1)) --b;
    // b is one past the last loud frame. With a margin of 100 frames, first 1000 and a 500-frame
    // window loud from 40 to 299, a is 40 and b is 300, so the result is 1000 to 1400: the front
    // margin is clamped to the window.
    const std::int64_t margin = rt::Mixer::msToFrames(MARGIN_MS);
    return {first + std::max<std::int64_t>(0, a - margin), first + std::min(frames, b + margin)};
}

void WordSound::fade(std::vector<std::int16_t>& samples, int channels) {
    const auto frames = static_cast<std::int64_t>(samples.size()) / std::max(channels, 1);
    // Half the frames at most, so the two ramps cannot overlap; a single frame gives 0 and stays
    // as it is. With n = 4 the gains run 0, 0.25, 0.5, 0.75 inwards from either end.
    const std::int64_t n = std::min(rt::Mixer::msToFrames(FADE_MS), frames / 2);
    for (std::int64_t i = 0; i < n; ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(n);
        for (int c = 0; c < channels; ++c) {
            auto& in = samples[static_cast<size_t>(i * channels + c)];
            auto& out = samples[static_cast<size_t>((frames - 1 - i) * channels + c)];
            in = static_cast<std::int16_t>(in * gain);
            out = static_cast<std::int16_t>(out * gain);
        }
    }
}

bool WordSound::play(const std::shared_ptr<const rt::DecodedAudio>& recording, double fromMs, double toMs) {
    stop();
    if (!recording) return false;
    const int channels = recording->channels();
    const std::int64_t from = rt::Mixer::msToFrames(std::max(fromMs, 0.0));
    const std::int64_t end = recording->frames();
    // toMs may be infinity; it then counts as past the end and is never converted to frames.
    const bool pastDecoded = toMs >= rt::Mixer::framesToMs(end);
    // A word the decoder has not reached yet is not played cut short.
    if (pastDecoded && !recording->complete()) return false;
    const std::int64_t to = pastDecoded ? end : rt::Mixer::msToFrames(toMs);
    if (to <= from) return false;
    const std::vector<std::int16_t> window = recording->samples(from, to - from);
    m_slice = trimmed(window, channels, from);
    if (m_slice.to <= m_slice.from) return false;
    // m_slice counts in frames of the recording but the window starts at from, hence the
    // subtraction; the channel count turns frames into interleaved samples.
    const auto begin = window.begin() + (m_slice.from - from) * channels;
    std::vector<std::int16_t> sound(begin, begin + (m_slice.to - m_slice.from) * channels);
    fade(sound, channels);
    auto audio = std::make_shared<rt::DecodedAudio>(channels);
    audio->append(sound.data(), m_slice.to - m_slice.from);
    audio->markComplete();
    m_channel = std::make_shared<rt::SoundChannel>(std::move(audio), 0, 1, 1.0);
    m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &WordSound::handler_onChannelComplete);
    return true;
}

void WordSound::stop() {
    if (!m_channel) return;
    // Unsubscribed before the channel stops, so stopping cannot come back as a completion.
    m_channel->removeListenersOf(this);
    m_channel->stop();
    m_channel.reset();
}

void WordSound::handler_onChannelComplete(rt::Event&) {
    m_channel->removeListenersOf(this);
    // Cleared before the dispatch, so a listener sees playing() false and may call play() again.
    m_channel.reset();
    rt::Event done(COMPLETE);
    dispatchEvent(done);
}
