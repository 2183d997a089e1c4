#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#include "runtime/core/EventLoop.h"
#include "runtime/core/SpscQueue.h"
#include "runtime/media/AudioDevice.h"
#include "runtime/media/DecodedAudio.h"

namespace rt {

class SoundChannel;

// Mixes any number of playing channels into the device's stereo stream at
// 44100 Hz. A channel's position is counted in the frames the mixer has
// consumed for it, so it is exact on the virtual device. Loud sums are
// bent by a soft limiter above LIMIT_THRESHOLD that never reaches full
// scale, instead of being clipped.
//
// mix() may run on a sound card's own thread, so it neither locks nor
// allocates nor frees: the event thread hands voices over through a fixed
// queue, volumes and stops through atomics, and the mixing side hands each
// finished voice back through a second queue, so its memory is released and
// its end posted on the event thread. When mix() runs on the event thread
// (the silent and virtual devices) that hand-back happens within the call,
// so ends stay exact and in order with timers.
class Mixer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr float LIMIT_THRESHOLD = 0.9f;
    // Voices mixed at once; a start beyond them waits for one to finish.
    static constexpr std::size_t MAX_VOICES = 64;

    // One playing sound.
    struct Voice {
        // Set before the voice is handed over, then only read.
        std::shared_ptr<const DecodedAudio> audio;
        std::int64_t startFrame = 0;
        std::int64_t passes = 1;
        SoundChannel* owner = nullptr;
        std::weak_ptr<void> ownerLife;
        // Written by the event thread, read by the mixing side.
        std::atomic<float> volume{1.0f};
        std::atomic<bool> stopRequested{false};
        // Written by the mixing side: frames played over all passes.
        std::atomic<std::int64_t> consumed{0};
        // The mixing side's own.
        std::int64_t cursor = 0; // frame of the sound played next
        std::int64_t passesLeft = 1;
        bool finished = false; // played out, stopped or failed; waits to be handed back
        bool reachedEnd = false;
        // The event thread's own.
        enum class Stage { waiting, handedOver, takenBack };
        Stage stage = Stage::waiting;
        bool stopped = false;
        std::int64_t stoppedAt = 0; // the frame it was stopped at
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
    // For a device that pulls from its own thread: true once nothing has
    // played for at least frames and no start waits, so it may sleep.
    bool idleFor(std::int64_t frames) const;
    // Blocks the device's thread until a voice is started or release is set
    // (then wakeIdleDevice() is called). Returns at once if a start waits.
    void waitForVoice(const std::atomic<bool>& release);
    void wakeIdleDevice();

    // Event thread only.
    // Frames until the first playing channel reaches its end, if any can.
    std::optional<std::int64_t> framesUntilNextEnd();
    size_t playingCount();
    // Brings a device that mixes on the loop up to the clock, so what has
    // been played is read now (a card mixing on its own thread is always so).
    void syncDevice();

    // For SoundChannel.
    std::shared_ptr<Voice> startVoice(std::shared_ptr<const DecodedAudio> audio, std::int64_t startFrame,
                                      std::int64_t passes, float volume, SoundChannel* owner);
    void stopVoice(const std::shared_ptr<Voice>& voice);
    std::int64_t voiceFrame(const std::shared_ptr<Voice>& voice);
    void setVoiceVolume(const std::shared_ptr<Voice>& voice, float volume);

    // Stops the device and drops every channel; call before the event loop
    // ends, so no audio thread posts to a loop that is gone.
    void shutdown();
    // shutdown() and the master volume back to 1 (tests start from a fresh state).
    void resetForTests();

    static double framesToMs(std::int64_t frames) { return static_cast<double>(frames) * 1000.0 / SAMPLE_RATE; }
    static std::int64_t msToFrames(double ms) { return static_cast<std::int64_t>(ms * SAMPLE_RATE / 1000.0 + 0.5); }

private:
    struct Retired {
        Voice* voice = nullptr;
        bool ended = false;
    };

    Mixer() = default;
    // Should nothing have shut it down, its threads still stop before it goes.
    ~Mixer();
    // A silent device on the current loop when there is none or its loop died.
    void ensureDevice();
    // Event thread: takes back finished voices (posting their ends) and hands
    // over the starts that waited.
    void collect();
    void handOverWaiting();
    // Mixing side.
    void takeStarts();
    void retire(Voice* voice, bool ended);
    // The thread that tells the loop when voices finished on the device's thread.
    void startMessenger();
    void stopMessenger();
    // Only while no device runs.
    void dropVoices();

    // Event thread.
    std::vector<std::shared_ptr<Voice>> m_voices; // every voice not yet taken back
    std::deque<Voice*> m_waiting;                 // not handed over yet, in order
    std::size_t m_handedOver = 0;                 // and not taken back
    std::unique_ptr<AudioDevice> m_device;
    EventLoop* m_loop = nullptr;
    std::weak_ptr<void> m_loopLife;
    std::thread::id m_eventThread;
    // Read by the messenger; changed only while it does not run.
    std::shared_ptr<EventLoop::Poster> m_poster;

    // Between the threads. Neither queue can overflow: at most MAX_VOICES
    // voices are handed over and not yet taken back.
    SpscQueue<Voice*, MAX_VOICES> m_starts;
    SpscQueue<Retired, MAX_VOICES> m_retired;
    std::atomic<float> m_master{1.0f};
    std::atomic<std::uint32_t> m_startSignal{0};
    std::atomic<std::uint32_t> m_retireSignal{0};
    std::atomic<bool> m_collectPosted{false};
    std::atomic<bool> m_messengerQuit{false};
    std::thread m_messenger;

    // The mixing side's own.
    std::array<Voice*, MAX_VOICES> m_mixing{};
    std::size_t m_mixingCount = 0;
    std::int64_t m_idleFrames = 0;
};

} // namespace rt
