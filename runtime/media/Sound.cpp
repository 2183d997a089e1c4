#include "runtime/media/Sound.h"
#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>
#include "runtime/core/EventLoop.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/ProgressEvent.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Mp3Decoder.h"

namespace rt {

// One play of a streamed sound: its decoder and its own copy, which only the
// channel holds, so a copy nobody plays any more ends the stream.
struct Sound::Stream {
    Mp3Decoder decoder;
    std::weak_ptr<DecodedAudio> audio;
    std::filesystem::path file;
    std::int64_t from = 0; // the first frame this stream decodes
    bool whole = false;
    bool opened = false;
    bool hasAudio = false; // the copy holds some: a stream that fails then ends after it
    std::shared_ptr<EventLoop::Poster> loop;
};

// What is decoded still plays to its end; with nothing yet, the channel goes.
void Sound::endStream(Stream& s, DecodedAudio& audio) {
    if (s.hasAudio) audio.markComplete();
    else audio.markFailed();
}

void Sound::submitStream(const std::shared_ptr<Stream>& s) {
    if (WorkerPool::instance().submit([s] { runStream(s); })) return;
    if (auto audio = s->audio.lock()) endStream(*s, *audio);
}

// On the pool: opens the file on the first run, then fills the window; the
// next run is a timer on the loop, so no worker waits while the sound plays.
void Sound::runStream(const std::shared_ptr<Stream>& s) {
    auto audio = s->audio.lock();
    if (!audio || audio->abandoned()) return;
    if (!s->opened) {
        s->opened = true;
        std::string error = s->decoder.open(s->file, *audio);
        if (error.empty() && !s->whole && s->from > 0 && !s->decoder.seek(s->from))
            error = "cannot seek in " + s->file.string();
        if (!error.empty()) {
            Log::instance().warn("sound: " + error);
            endStream(*s, *audio);
            return;
        }
        // (A copy that begins with the head has its window already.)
        if (!s->whole) audio->keepWindow(Mixer::msToFrames(static_cast<double>(STREAM_WINDOW_MS)), s->from);
        else if (const std::int64_t stated = s->decoder.statedFrames(); stated > 0) audio->reserveFrames(stated);
    }
    const std::int64_t before = audio->frames();
    const std::string error = s->decoder.decodeMore(*audio);
    s->hasAudio = s->hasAudio || audio->frames() > before;
    if (!error.empty()) {
        Log::instance().warn("sound: " + error);
        endStream(*s, *audio);
        return;
    }
    if (audio->complete()) return;
    audio.reset(); // the wait holds no copy alive
    s->loop->post([s] { scheduleRefill(s); });
}

// The next refill is due when the window has a step's room again, counted
// from what is still unread now rather than a fixed step from now: the loop
// may learn of a fill late (a busy worker or event thread), and a step from
// then would leave the channel that much closer to the window's end.
void Sound::scheduleRefill(const std::shared_ptr<Stream>& s) {
    auto audio = s->audio.lock();
    if (!audio || audio->abandoned()) return;
    Mixer::instance().syncDevice();
    const double roomMs = Mixer::framesToMs(audio->room());
    const auto delay = static_cast<long long>(std::ceil(std::max(static_cast<double>(STREAM_STEP_MS) - roomMs, 0.0)));
    EventLoop::current().callLater(ms(delay), [s] { submitStream(s); });
}

// A copy played from the start begins with the head at once; the stream
// decodes on after it, unless the head is the whole sound.
void Sound::beginFromHead(DecodedAudio& copy, Stream& stream) const {
    copy.setChannels(m_head->channels());
    copy.keepWindow(Mixer::msToFrames(static_cast<double>(STREAM_WINDOW_MS)), 0);
    copy.appendFrom(*m_head);
    stream.from = m_head->frames();
    stream.hasAudio = stream.from > 0;
    if (m_head->complete()) copy.markComplete();
}

Sound::~Sound() { close(); }

// The decoding job is told to stop, not waited for: it holds its own audio,
// and what it posts for an abandoned load is dropped.
void Sound::stopWorker() {
    if (m_cancel) *m_cancel = true;
}

void Sound::close() {
    stopWorker();
    dropWaiting();
}

// Channels waiting for a head that will not come go without an end.
void Sound::dropWaiting() {
    for (auto& stream : std::exchange(m_waitingForHead, {}))
        if (auto copy = stream->audio.lock()) copy->markFailed();
}

void Sound::load(const std::string& path) {
    close();
    m_url = path;
    m_audio = std::make_shared<DecodedAudio>();
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_length = 0;
    m_bytesLoaded = m_bytesTotal = 0;
    m_opened = m_loaded = m_failed = false;
    m_head.reset();
    const auto file = AppFolders::instance().resolve(path);
    if (m_streaming) open(file);
    else decode(file);
}

void Sound::failed(const std::string& error) {
    m_failed = true;
    Log::instance().warn("sound: " + error);
    IOErrorEvent failure(error);
    dispatchEvent(failure);
}

void Sound::decode(const std::filesystem::path& file) {
    auto loop = EventLoop::current().poster();
    std::weak_ptr<void> life = lifeToken();
    // Events of an abandoned load are dropped: they carry their own audio.
    auto audio = m_audio;
    auto cancel = m_cancel;
    auto decode = [this, loop, life, file, audio, cancel] {
        bool announced = false;
        auto deliver = [&](std::uint64_t loaded, std::uint64_t total, std::int64_t frames) {
            const bool first = !announced;
            announced = true;
            loop->post([this, life, audio, loaded, total, frames, first] {
                if (life.expired() || audio != m_audio) return;
                m_bytesLoaded = loaded;
                m_bytesTotal = total;
                m_length = Mixer::framesToMs(frames);
                std::weak_ptr<void> alive = lifeToken();
                if (first) {
                    m_opened = true;
                    Event open(OPEN);
                    dispatchEvent(open);
                    if (alive.expired() || audio != m_audio) return;
                }
                ProgressEvent progress(loaded, total);
                dispatchEvent(progress);
            });
        };
        std::string error = Mp3Decoder::decode(
            file, *audio, [&](const Mp3Decoder::Progress& p) { deliver(p.bytesLoaded, p.bytesTotal, p.frames); },
            cancel.get());
        if (!error.empty()) audio->markFailed();
        if (cancel->load()) return;
        loop->post([this, life, audio, error] {
            if (life.expired() || audio != m_audio) return;
            if (error.empty()) {
                m_loaded = true;
                Event done(COMPLETE);
                dispatchEvent(done);
            } else {
                failed(error);
            }
        });
    };
    if (!WorkerPool::instance().submit(std::move(decode))) {
        audio->markFailed();
        loop->post([this, life, audio] {
            if (life.expired() || audio != m_audio) return;
            failed("no worker thread can be started for " + m_url);
        });
    }
}

// Only the file's header is read: the audio is decoded by each play.
void Sound::open(const std::filesystem::path& file) {
    auto loop = EventLoop::current().poster();
    std::weak_ptr<void> life = lifeToken();
    auto token = m_audio; // this load's, as in decode()
    auto cancel = m_cancel;
    auto probe = [this, loop, life, file, token, cancel] {
        // The head also tells a file that passes for an MP3 by its first
        // bytes but holds no audio.
        auto head = std::make_shared<DecodedAudio>();
        Mp3Decoder decoder;
        std::string error = decoder.open(file, *head);
        if (error.empty()) {
            // At least the head's length: decoding stops short of a window by up to one read.
            head->keepWindow(Mixer::msToFrames(static_cast<double>(STREAM_HEAD_MS)) + Mp3Decoder::READ_FRAMES, 0);
            error = decoder.decodeMore(*head);
        }
        const std::int64_t frames = error.empty() ? decoder.statedFrames() : 0;
        std::error_code ec;
        const std::uint64_t size = error.empty() ? std::filesystem::file_size(file, ec) : 0;
        if (cancel->load()) return;
        loop->post([this, life, token, head, error, frames, size] {
            if (life.expired() || token != m_audio) return;
            if (!error.empty()) {
                dropWaiting();
                return failed(error);
            }
            m_head = head;
            for (auto& stream : std::exchange(m_waitingForHead, {}))
                if (auto copy = stream->audio.lock()) {
                    beginFromHead(*copy, *stream);
                    if (!copy->complete()) submitStream(stream);
                }
            m_bytesLoaded = m_bytesTotal = size;
            m_length = Mixer::framesToMs(frames);
            m_opened = true;
            std::weak_ptr<void> alive = lifeToken();
            Event open(OPEN);
            dispatchEvent(open);
            if (alive.expired() || token != m_audio) return;
            ProgressEvent progress(size, size);
            dispatchEvent(progress);
            if (alive.expired() || token != m_audio) return;
            m_loaded = true;
            Event done(COMPLETE);
            dispatchEvent(done);
        });
    };
    if (!WorkerPool::instance().submit(std::move(probe)))
        loop->post([this, life, token] {
            if (life.expired() || token != m_audio) return;
            failed("no worker thread can be started for " + m_url);
        });
}

std::shared_ptr<const DecodedAudio> Sound::audio() const {
    if (m_streaming) return m_streamed.lock();
    return m_audio;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    if (!m_audio || m_failed) return nullptr;
    if (!m_streaming) return std::make_shared<SoundChannel>(m_audio, startMs, loops, volume);
    auto copy = std::make_shared<DecodedAudio>();
    auto stream = std::make_shared<Stream>();
    stream->audio = copy;
    stream->file = AppFolders::instance().resolve(m_url);
    stream->from = Mixer::msToFrames(std::max(startMs, 0.0));
    stream->whole = loops > 1;
    stream->loop = EventLoop::current().poster();
    m_streamed = copy;
    if (stream->from == 0 && !stream->whole) {
        if (!m_head) {
            // Played while loading: it waits for the head, as a whole sound's channel waits for its decoder.
            m_waitingForHead.push_back(stream);
            return std::make_shared<SoundChannel>(copy, startMs, loops, volume);
        }
        beginFromHead(*copy, *stream);
    }
    if (!copy->complete()) submitStream(stream);
    return std::make_shared<SoundChannel>(copy, startMs, loops, volume);
}

} // namespace rt
