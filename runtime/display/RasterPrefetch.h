#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "runtime/display/Matrix.h"
#include "runtime/display/PictureSource.h"

namespace rt {

class DisplayObject;
class Raster;
class Renderer;

// Rasterises a subtree's pictures before they are first drawn, on one worker
// thread, at the size they will be drawn: each picture's place below the
// subtree's root, seen through rootParentToScreen (the identity for a root
// that will hang at the screen's origin). The rasters reach the raster
// cache on the event thread, so the frame that first shows the subtree only
// draws; the frames before it (a loading fade) make their textures. What is
// made already, or drawn meanwhile, is not made again.
class RasterPrefetch {
public:
    static RasterPrefetch& instance();

    void prefetch(const DisplayObject& root, const Matrix& rootParentToScreen = Matrix());
    // One picture at the pixel size it will be drawn at (a picture drawn by
    // a component of its own rather than by a Picture in the tree).
    void prefetch(const PictureSourcePtr& source, int pixelWidth, int pixelHeight);
    // Jobs queued or running (for tests and measurements).
    size_t pending() const;
    // Jobs queued since the start, done or not (for tests and measurements).
    size_t jobsQueued() const;
    // Rasters arrived whose textures uploadArrived() has not made yet.
    size_t waitingUpload() const { return m_arrived.size(); }
    // On the event thread, before a frame: makes the renderer's textures for
    // the rasters that arrived since, in their order, about `bytes` of them
    // at most (the rest wait for the next frame), so no one frame takes them all.
    void uploadArrived(Renderer& renderer, size_t bytes = UPLOAD_BYTES_A_FRAME);
    static constexpr size_t UPLOAD_BYTES_A_FRAME = size_t{12} << 20;
    static constexpr size_t MOST_ARRIVED = 512;

    ~RasterPrefetch();

private:
    RasterPrefetch() = default;
    void run();
    // The job that makes source's raster at this size, or none when it is made already.
    std::function<void()> jobFor(const PictureSourcePtr& source, int pixelWidth, int pixelHeight);
    void queue(std::vector<std::function<void()>> jobs);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    size_t m_running = 0;
    size_t m_queued = 0;
    bool m_stop = false;
    std::thread m_worker;
    std::deque<std::weak_ptr<const Raster>> m_arrived; // the event thread's
};

} // namespace rt
