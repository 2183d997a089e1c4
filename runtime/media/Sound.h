#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include "runtime/core/EventDispatcher.h"
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/SoundChannel.h"

namespace rt {

// An MP3 recording, decoded by the shared WorkerPool. Events on the loop, in
// order: "open" once the first audio is decoded, "progress" (bytes of the file),
// then "complete"; or only "ioError" for a missing or damaged file. It can
// be played while it still loads: a channel waits for the decoder.
class Sound : public EventDispatcher {
public:
    static constexpr const char* OPEN = "open";
    static constexpr const char* COMPLETE = "complete";

    Sound() = default;
    explicit Sound(const std::string& path) { load(path); }
    ~Sound() override;

    // A path relative to the install folder, an "app:/" path or an absolute one.
    void load(const std::string& path);
    // Plays from startMs; loops is how many times it plays (0 and 1 both mean
    // once). Null when nothing is loaded or the load failed.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1.0);
    // Stops the loading.
    void close();

    // Milliseconds decoded so far, as of the last event sent.
    double length() const { return m_length; }
    std::uint64_t bytesLoaded() const { return m_bytesLoaded; }
    std::uint64_t bytesTotal() const { return m_bytesTotal; }
    bool isLoaded() const { return m_loaded; }
    bool failed() const { return m_failed; }
    const std::string& url() const { return m_url; }
    // The decoded samples (for tests and tools).
    std::shared_ptr<const DecodedAudio> audio() const { return m_audio; }

private:
    void stopWorker();

    std::string m_url;
    std::shared_ptr<DecodedAudio> m_audio;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    double m_length = 0;
    std::uint64_t m_bytesLoaded = 0;
    std::uint64_t m_bytesTotal = 0;
    bool m_opened = false;
    bool m_loaded = false;
    bool m_failed = false;
};

} // namespace rt
