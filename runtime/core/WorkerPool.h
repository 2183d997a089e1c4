#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

// A small fixed set of worker threads shared by the app's slow jobs (HTTP
// requests, decoding), so a hundred downloads never mean a hundred threads.
// Jobs run in the order they were submitted; a job learns of a cancel through
// its own flag and posts its result through an EventLoop::Poster. Threads
// start when work first needs them and stay until the pool goes.
class WorkerPool {
public:
    static constexpr size_t THREADS = 4;

    // The process's pool; never destroyed, so a job still running at exit
    // never finds its pool gone.
    static WorkerPool& instance();

    explicit WorkerPool(size_t threads = THREADS);
    // Drops the jobs still queued and waits for the running ones.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Thread-safe. False, and the job dropped, when no thread can run it (the
    // system refused to start one): the caller reports the failure itself.
    [[nodiscard]] bool submit(std::function<void()> job);

    size_t maxThreads() const { return m_maxThreads; }
    // Threads started so far (never more than maxThreads()).
    size_t threadCount() const;
    // Jobs waiting for a thread.
    size_t queued() const;
    // No job waiting or running: everything submitted so far has posted its result.
    bool idle() const;

private:
    void work();

    const size_t m_maxThreads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace rt
