/*
 * Moves picture rasterising off the event thread. prefetch turns pictures into jobs through
 * jobFor, queue hands them to a single worker started on first use, and run makes each raster and
 * posts it back to the event loop. There keep stores it and m_arrived notes it, until
 * uploadArrived has the renderer prepare it. The mutex guards the job queue, its counters and the
 * stop flag; m_arrived has no lock and must stay on the event thread.
 */
#include "runtime/display/RasterPrefetch.h"
#include "runtime/core/EventLoop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Raster.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/Renderer.h"

namespace rt {

RasterPrefetch& RasterPrefetch::instance() {
    // The cache first, so it outlives the jobs that may still hold pictures at exit.
    RasterCache::instance();
    static RasterPrefetch prefetch;
    return prefetch;
}

// Jobs not yet started are dropped, but one already running is waited for. The flag is set under
// the lock so the worker cannot miss it between testing its condition and going to sleep.
RasterPrefetch::~RasterPrefetch() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

size_t RasterPrefetch::pending() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size() + m_running;
}

size_t RasterPrefetch::jobsQueued() const {
    std::lock_guard lock(m_mutex);
    return m_queued;
}

std::function<void()> RasterPrefetch::jobFor(const PictureSourcePtr& source, int pixelWidth, int pixelHeight) {
    if (!source || !source->valid()) return nullptr;
    auto job = source->rasterJob(pixelWidth, pixelHeight);
    if (!job) return nullptr;
    // The poster is captured here, on the calling thread, so the result returns to the caller's
    // loop although the body runs on the worker.
    return [this, poster = EventLoop::current().poster(), source, job = *job] {
        auto raster = job.make();
        // The source lives until keep has run on the event thread.
        poster->post([this, source, keep = job.keep, raster] {
            keep(raster);
            if (!raster) return;
            // Held weakly, so waiting for an upload does not keep alive a raster the cache has
            // dropped.
            m_arrived.push_back(raster);
            // Without frames (a headless run) nothing takes them: keep the newest.
            if (m_arrived.size() > MOST_ARRIVED) m_arrived.pop_front();
        });
    };
}

void RasterPrefetch::prefetch(const DisplayObject& root, const Matrix& rootParentToScreen) {
    std::vector<std::function<void()>> jobs;
    // The root's own transform, then each level's, as drawing composes them.
    std::function<void(const DisplayObject&, const Matrix&)> visit = [&](const DisplayObject& o, const Matrix& parent) {
        const Matrix toScreen = parent * o.localMatrix();
        if (auto* picture = dynamic_cast<const Picture*>(&o)) {
            const PictureSourcePtr& source = picture->source();
            if (source && source->valid()) {
                // One scale serves both sides: a 100 x 40 picture at 1.5 is asked for at 150 x 60.
                const double scale = toScreen.maxScale();
                if (auto job = jobFor(source, Raster::clampedSide(source->naturalWidth() * scale, Raster::MAX_REQUEST),
                                      Raster::clampedSide(source->naturalHeight() * scale, Raster::MAX_REQUEST)))
                    jobs.push_back(std::move(job));
            }
        }
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
            for (const auto& child : c->children()) visit(*child, toScreen);
    };
    visit(root, rootParentToScreen);
    queue(std::move(jobs));
}

void RasterPrefetch::prefetch(const PictureSourcePtr& source, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    std::vector<std::function<void()>> jobs;
    if (auto job = jobFor(source, pixelWidth, pixelHeight)) jobs.push_back(std::move(job));
    queue(std::move(jobs));
}

void RasterPrefetch::queue(std::vector<std::function<void()>> jobs) {
    if (jobs.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        for (auto& j : jobs) m_jobs.push_back(std::move(j));
        m_queued += jobs.size();
        if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void RasterPrefetch::uploadArrived(Renderer& renderer, size_t bytes) {
    size_t uploaded = 0;
    // The limit is tested before each raster, so the last may pass it: with 12 MiB allowed and 5
    // MiB rasters, three go up.
    while (!m_arrived.empty() && uploaded < bytes) {
        // One the cache has let go meanwhile is not drawn: nothing to make.
        if (auto raster = m_arrived.front().lock()) {
            renderer.prepare(raster);
            uploaded += raster->byteSize();
        }
        m_arrived.pop_front();
    }
}

void RasterPrefetch::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_stop) return;
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Counted before the lock is released, so pending() still sees a job that has left the
        // queue.
        ++m_running;
        // The job runs unlocked; otherwise queue() and pending() would block the event thread for
        // a whole rasterisation.
        lock.unlock();
        job();
        lock.lock();
        --m_running;
    }
}

} // namespace rt
