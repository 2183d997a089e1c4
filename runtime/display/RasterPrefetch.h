#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include "runtime/display/Matrix.h"

namespace rt {

class DisplayObject;

// Rasterises a subtree's pictures before they are first drawn, on one worker
// thread, at the size they will be drawn: each picture's place below the
// subtree's root, seen through rootParentToScreen (the identity for a root
// that will hang at the screen's origin). The rasters reach the raster
// cache on the event thread, so the frame that first shows the subtree only
// draws. What is made already, or drawn meanwhile, is not made again.
class RasterPrefetch {
public:
    static RasterPrefetch& instance();

    void prefetch(const DisplayObject& root, const Matrix& rootParentToScreen = Matrix());
    // Jobs queued or running (for tests and measurements).
    size_t pending() const;

    ~RasterPrefetch();

private:
    RasterPrefetch() = default;
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    size_t m_running = 0;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace rt
