#include "runtime/media/Sound.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/ProgressEvent.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Mp3Decoder.h"

namespace rt {

Sound::~Sound() { stopWorker(); }

// The decoding job is told to stop, not waited for: it holds its own audio,
// and what it posts for an abandoned load is dropped.
void Sound::stopWorker() {
    if (m_cancel) *m_cancel = true;
}

void Sound::close() { stopWorker(); }

void Sound::load(const std::string& path) {
    close();
    m_url = path;
    m_audio = std::make_shared<DecodedAudio>();
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_length = 0;
    m_bytesLoaded = m_bytesTotal = 0;
    m_opened = m_loaded = m_failed = false;

    auto loop = EventLoop::current().poster();
    std::weak_ptr<void> life = lifeToken();
    auto file = AppFolders::instance().resolve(path);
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
                m_failed = true;
                Log::instance().warn("sound: " + error);
                IOErrorEvent failure(error);
                dispatchEvent(failure);
            }
        });
    };
    if (!WorkerPool::instance().submit(std::move(decode))) {
        audio->markFailed();
        loop->post([this, life, audio] {
            if (life.expired() || audio != m_audio) return;
            m_failed = true;
            Log::instance().warn("sound: no worker thread can be started for " + m_url);
            IOErrorEvent failure("no worker thread can be started");
            dispatchEvent(failure);
        });
    }
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    if (!m_audio || m_failed) return nullptr;
    return std::make_shared<SoundChannel>(m_audio, startMs, loops, volume);
}

} // namespace rt
