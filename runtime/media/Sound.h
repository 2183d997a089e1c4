#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/EventDispatcher.h"
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/SoundChannel.h"

namespace rt {

// An MP3 recording, decoded by the shared WorkerPool. Events on the loop, in
// order: "open" once the first audio is decoded, "progress" (bytes of the file),
// then "complete"; or only "ioError" for a missing or damaged file. It can
// be played while it still loads: a channel waits for the decoder.
//
// A streamed sound (long music, played once at a time) is decoded by its
// load only for its first STREAM_HEAD_MS: its events follow at once and
// length() is the length the file states. Each play has its own copy, kept
// as a window of STREAM_WINDOW_MS: one from the start begins with the head at
// once, and a job on the pool decodes on, refilling the window whenever it
// has STREAM_STEP_MS of room, until the end or until the channel is stopped.
// A play that repeats decodes its whole copy. A stream that fails (its file
// gone or damaged) is said on standard error, and its channel ends after
// what it holds, as a whole sound cut short by damage does.
class Sound : public EventDispatcher {
public:
    static constexpr const char* OPEN = "open";
    static constexpr const char* COMPLETE = "complete";
    static constexpr long long STREAM_HEAD_MS = 2000;
    static constexpr long long STREAM_WINDOW_MS = 8000;
    static constexpr long long STREAM_STEP_MS = 4000;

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
    // Applies to the next load().
    void setStreaming(bool on) { m_streaming = on; }
    bool streaming() const { return m_streaming; }

    // Milliseconds decoded so far, as of the last event sent.
    double length() const { return m_length; }
    std::uint64_t bytesLoaded() const { return m_bytesLoaded; }
    std::uint64_t bytesTotal() const { return m_bytesTotal; }
    bool isLoaded() const { return m_loaded; }
    bool failed() const { return m_failed; }
    const std::string& url() const { return m_url; }
    // The decoded samples (for tests and tools); of a streamed sound, the
    // copy of its latest play while that plays.
    std::shared_ptr<const DecodedAudio> audio() const;

private:
    struct Stream;
    static void submitStream(const std::shared_ptr<Stream>& s);
    static void runStream(const std::shared_ptr<Stream>& s);
    static void scheduleRefill(const std::shared_ptr<Stream>& s);
    static void endStream(Stream& s, DecodedAudio& audio);
    void beginFromHead(DecodedAudio& copy, Stream& stream) const;
    void dropWaiting();
    void stopWorker();
    void open(const std::filesystem::path& file);
    void decode(const std::filesystem::path& file);
    void failed(const std::string& error);

    std::string m_url;
    std::shared_ptr<DecodedAudio> m_audio;
    std::weak_ptr<const DecodedAudio> m_streamed;
    std::shared_ptr<const DecodedAudio> m_head; // a streamed sound's first seconds
    std::vector<std::shared_ptr<Stream>> m_waitingForHead;
    bool m_streaming = false;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    double m_length = 0;
    std::uint64_t m_bytesLoaded = 0;
    std::uint64_t m_bytesTotal = 0;
    bool m_opened = false;
    bool m_loaded = false;
    bool m_failed = false;
};

} // namespace rt
