#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>
#include "runtime/core/EventLoop.h"
#include "runtime/media/AudioDevice.h"
#include "runtime/media/DecodedAudio.h"

namespace rt {

class SoundChannel;

// Mixes any number of playing channels into the device's stereo stream at
// 44100 Hz. A channel's position is counted in the frames the mixer has
// consumed for it, so it is exact on the virtual device. Loud sums are
// bent by a soft limiter above LIMIT_THRESHOLD that never reaches full
// scale, instead of being clipped.
// Ends are posted to the event loop the mixer was set up on.
class Mixer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr float LIMIT_THRESHOLD = 0.9f;

    // One playing sound; fields are guarded by the mixer's lock.
    struct Voice {
        std::shared_ptr<const DecodedAudio> audio;
        std::int64_t startFrame = 0;
        std::int64_t cursor = 0;      // frame of the sound played next
        std::int64_t consumed = 0;    // frames played over all passes
        std::int64_t passesLeft = 1;  // including the current one
        float volume = 1.0f;
        bool stopped = false;
        bool ended = false;
        SoundChannel* owner = nullptr;
        std::weak_ptr<void> ownerLife;
    };

    static Mixer& instance();

    // Replaces the output device (the SDL device in real runs, the virtual one
    // in tests). Call on the event thread; none, or a device that cannot
    // start, is replaced by the silent NullAudioDevice that keeps time on the
    // loop's clock.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return m_device.get(); }
    // The device's output latency (0 without a device); event thread only.
    double outputLatencyMs() const { return m_device ? m_device->outputLatencyMs() : 0; }

    void setMasterVolume(double volume);
    double masterVolume() const;

    // For devices: fills frames stereo frames. Returns how many channels reached
    // their end during the call (their end events are posted to the loop).
    int mix(float* out, int frames);
    // Frames until the first playing channel reaches its end, if any can.
    std::optional<std::int64_t> framesUntilNextEnd() const;
    size_t playingCount() const;

    // For SoundChannel.
    std::shared_ptr<Voice> startVoice(std::shared_ptr<const DecodedAudio> audio, std::int64_t startFrame,
                                      std::int64_t passes, float volume, SoundChannel* owner);
    void stopVoice(const std::shared_ptr<Voice>& voice);
    std::int64_t voiceFrame(const std::shared_ptr<Voice>& voice) const;
    void setVoiceVolume(const std::shared_ptr<Voice>& voice, float volume);

    // Stops the device and drops every channel; call before the event loop
    // ends, so no audio thread posts to a loop that is gone.
    void shutdown();
    // shutdown() and the master volume back to 1 (tests start from a fresh state).
    void resetForTests();

    static double framesToMs(std::int64_t frames) { return static_cast<double>(frames) * 1000.0 / SAMPLE_RATE; }
    static std::int64_t msToFrames(double ms) { return static_cast<std::int64_t>(ms * SAMPLE_RATE / 1000.0 + 0.5); }

private:
    Mixer() = default;
    // A silent device on the current loop when there is none or its loop died.
    void ensureDevice();
    void syncDevice();

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Voice>> m_voices;
    float m_master = 1.0f;
    std::unique_ptr<AudioDevice> m_device;
    EventLoop* m_loop = nullptr;
    std::weak_ptr<void> m_loopLife;
    // Read by the device's thread; changed only while no device runs.
    std::shared_ptr<EventLoop::Poster> m_poster;
    std::vector<float> m_scratch;
};

} // namespace rt
