#include "runtime/core/WorkerPool.h"
#include <exception>
#include <system_error>
#include "runtime/core/Log.h"

namespace rt {

WorkerPool& WorkerPool::instance() {
    static auto* pool = new WorkerPool();
    return *pool;
}

WorkerPool::WorkerPool(size_t threads) : m_maxThreads(threads == 0 ? 1 : threads) {}

WorkerPool::~WorkerPool() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (auto& t : threads) t.join();
}

bool WorkerPool::submit(std::function<void()> job) {
    std::unique_lock lock(m_mutex);
    if (m_stopping) return false;
    m_jobs.push_back(std::move(job));
    if (m_idle < m_jobs.size() && m_threads.size() < m_maxThreads) {
        try {
            m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error& e) {
            // Out of threads or address space: the threads already running
            // take the job; with none, the caller hears of it at once.
            Log::instance().warn(std::string("cannot start a worker thread: ") + e.what());
            if (m_threads.empty()) {
                m_jobs.pop_back();
                return false;
            }
        }
    }
    lock.unlock();
    m_wake.notify_one();
    return true;
}

size_t WorkerPool::threadCount() const {
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

size_t WorkerPool::queued() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

bool WorkerPool::idle() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.empty() && m_idle == m_threads.size();
}

void WorkerPool::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        --m_idle;
        if (m_stopping) return;
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // One faulty job must not take the thread, and with it the pool, down.
            Log::instance().warn(std::string("a worker job failed: ") + e.what());
        } catch (...) {
            Log::instance().warn("a worker job failed");
        }
        job = nullptr; // its captures go before the next job starts
        lock.lock();
    }
}

} // namespace rt
