// Measures the HTTP layer against a misbehaving server on 127.0.0.1: how long
// the event thread is held by cancels during dripping answers, and what 400
// queued downloads cost in threads and memory. Each case runs in a process of
// its own, so the peaks are its own.
// Usage: HttpBench [drip|queue400]   (no argument: both)
#include <httplib.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "runtime/core/EventLoop.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/io/DownloadQueue.h"
#include "runtime/io/UrlLoader.h"

using namespace rt;
using SteadyClock = std::chrono::steady_clock;

namespace {

// 400 answers of this size come to about 39 MiB, the scale to read the peak memory of queue400
// against. The server runs in the same process, so its buffers count too.
constexpr size_t PICTURE_BYTES = 100 * 1024;
// The server's own threads, counted apart: its pool and its listener.
constexpr size_t SERVER_THREADS = 12;

// The field is passed with its colon, as in "VmHWM:". stol skips the blanks before the number and
// stops at the unit after it. Returns -1 when no line starts with the field.
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

long threadsAlive() {
    long n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.is_directory() ? 1 : 0;
    return n;
}

// Samples the thread count and address space every millisecond; its own thread is not counted.
class PeakSampler {
public:
    PeakSampler() : m_thread([this] {
        while (!m_stop) {
            // Only this thread writes the two peaks, so a separate load and store lose no update;
            // they are atomic for the readers on other threads.
            m_threads = std::max(m_threads.load(), threadsAlive() - 1);
            m_vm = std::max(m_vm.load(), statusKiB("VmSize:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }) {}
    ~PeakSampler() { stop(); }
    // May be called twice: the destructor calls it again after an explicit stop, and joinable()
    // then skips the join. Once it returns, the peaks no longer change.
    void stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    long threads() const { return m_threads; }
    long vmKiB() const { return m_vm; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_threads{0}, m_vm{0};
    // Declared last, so the flag and the peaks are initialised before the thread that uses them
    // starts.
    std::thread m_thread;
};

struct Server {
    httplib::Server http;
    int port = 0;
    std::thread thread;
    // Counts the answers begun, not the bytes sent.
    std::atomic<int> drips{0};

    Server() {
        // At most twelve requests are answered at once. httplib takes ownership of the pool.
        http.new_task_queue = [] { return new httplib::ThreadPool(SERVER_THREADS); };
        http.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            // Called again and again with the number of bytes sent so far. One byte every 500 ms
            // up to 40 makes an answer of about 20 s, far longer than the benchmark lets any run.
            // A failed write returns false, which ends the answer.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) ++drips;
                if (offset >= 40) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return sink.write("d", 1);
            });
        });
        http.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(PICTURE_BYTES, 'p'), "image/png");
        });
        // Bound before the listening thread starts, so url() has the real port as soon as the
        // constructor returns.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
    }
    ~Server() {
        // stop() makes listen_after_bind() return; without it the join would wait forever.
        http.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

template <class F>
double timedMs(F&& f) {
    const auto start = SteadyClock::now();
    f();
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// The server's share is its pool plus the listener, 12 + 1 = 13. VmPeak and VmHWM are the kernel's
// own high-water marks and catch peaks that fall between two samples.
void report(const char* name, double blockedMaxMs, double blockedSumMs, const PeakSampler& peaks) {
    std::printf("%-9s event thread blocked: longest %.2f ms, total %.2f ms; threads alive at peak %ld "
                "(%zu of them the server's, %zu workers); peak RSS %.1f MiB, peak address space %.1f MiB\n",
                name, blockedMaxMs, blockedSumMs, peaks.threads(), SERVER_THREADS + 1, WorkerPool::instance().threadCount(),
                statusKiB("VmHWM:") / 1024.0, std::max(peaks.vmKiB(), statusKiB("VmPeak:")) / 1024.0);
}

// Loaders and a queue cancelled in every way while their answers drip.
void drip() {
    // Locals are destroyed in reverse order, so the loaders go before the loop, and the server
    // stops last.
    Server server;
    EventLoop loop(std::make_shared<VirtualClock>());
    PeakSampler peaks;
    std::vector<std::unique_ptr<UrlLoader>> loaders;
    for (int i = 0; i < 6; ++i) {
        loaders.push_back(std::make_unique<UrlLoader>());
        loaders.back()->load(server.url("/drip"));
    }
    while (server.drips < 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // By now even the latest of the four has sent its first byte, at 500 ms, and sleeps before its
    // second.
    std::this_thread::sleep_for(std::chrono::milliseconds(700)); // well into the answers
    double longest = 0, total = 0;
    auto hold = [&](double ms) {
        longest = std::max(longest, ms);
        total += ms;
    };
    hold(timedMs([&] { loaders[0]->close(); }));
    hold(timedMs([&] { loaders[1].reset(); }));
    // Loading again replaces a request that has not finished, so the time includes giving up the
    // old one.
    hold(timedMs([&] { loaders[2]->load(server.url("/picture")); }));
    hold(timedMs([&] { loaders[3]->close(); }));
    auto queue = std::make_unique<DownloadQueue>("banners");
    for (int i = 0; i < 8; ++i) queue->append("b" + std::to_string(i), server.url("/drip"));
    queue->load();
    // Three seconds of the 20 an answer takes, so the queue is still downloading when it is
    // destroyed. This wait is not counted as blocking.
    const auto until = SteadyClock::now() + std::chrono::seconds(3);
    while (SteadyClock::now() < until) loop.waitForPosted(std::chrono::milliseconds(50));
    hold(timedMs([&] { queue.reset(); }));
    // Slot 1 is already empty; loaders 4 and 5 have not been cancelled before this.
    hold(timedMs([&] { loaders.clear(); }));
    peaks.stop();
    report("drip", longest, total, peaks);
}

// 400 pictures through one queue.
void queue400() {
    Server server;
    EventLoop loop(std::make_shared<VirtualClock>());
    PeakSampler peaks;
    DownloadQueue queue("icons");
    for (int i = 0; i < 400; ++i) queue.append("icon_" + std::to_string(i), server.url("/picture"));
    double longest = 0, total = 0;
    total += timedMs([&] { queue.load(); });
    const auto start = SteadyClock::now();
    // Only the turn itself counts as blocking. The sleep is left out of that but is part of
    // wallMs, which therefore includes at least 1 ms per turn.
    while (!queue.finished()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a frame's worth of other work
        const auto turnStart = SteadyClock::now();
        loop.runTurn();
        const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - turnStart).count();
        longest = std::max(longest, ms);
        total += ms;
    }
    const double wallMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    size_t ok = 0;
    // A picture without content lowers the count in the printed line and does not stop the run.
    for (int i = 0; i < 400; ++i) ok += queue.content("icon_" + std::to_string(i)) ? 1 : 0;
    peaks.stop();
    std::printf("queue400  %zu of 400 pictures of %zu KiB in %.0f ms\n", ok, PICTURE_BYTES / 1024, wallMs);
    report("queue400", longest, total, peaks);
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("no_proxy", "127.0.0.1", 1);
    const std::string which = argc > 1 ? argv[1] : "";
    if (which == "drip") drip();
    else if (which == "queue400") queue400();
    else if (which.empty()) {
        for (const char* name : {"drip", "queue400"}) {
            // The child gets a case name, so it runs that case and starts no further processes.
            // The quotes keep a program path with spaces in one piece.
            const std::string cmd = "'" + std::string(argv[0]) + "' " + name;
            if (std::system(cmd.c_str()) != 0) return 1;
        }
    } else {
        std::fprintf(stderr, "usage: %s [drip|queue400]\n", argv[0]);
        // 2 marks a wrong argument, 1 a case whose process failed.
        return 2;
    }
    return 0;
}
