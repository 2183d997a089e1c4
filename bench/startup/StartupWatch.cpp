// One launch of the app in a real window, watched from outside on the X
// display: the time from exec to the first non-blank pixels and to the
// first frame of the settled picture (the cover, not the splash), then the
// CPU and the wake-ups of the process (and of its event thread) over a
// still stretch, and its peak resident memory. Prints one line:
// first_pixels_ms cover_ms cpu_percent wakeups_per_s event_thread_wakeups_per_s peak_mib.
//
// The screen should be the window's size, so the window fills it. The
// picture counts as settled when it matches the last one seen after
// SETTLE_MS within a small tolerance at a grid of points.
//
// The program's standard error goes to LOG; when it names the monotonic time
// of its first frame without the splash (TANDREL_LOG=1), that is the cover's
// time, else the pixel estimate is (a splash that looks like the cover
// cannot be told from it from outside).
//
// Usage: startup_watch STILL_SECONDS LOG -- PROGRAM ARGS...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int GRID_W = 64, GRID_H = 40;
constexpr long long SETTLE_MS = 4000;
constexpr long long POLL_US = 2000;
constexpr int TOLERANCE = 6;            // per channel
constexpr double MATCHING_SHARE = 0.98; // of the grid's points

struct Sample {
    long long us;
    std::vector<unsigned long> pixels;
};

// The grid's pixels, read one screen row at a time: a whole-screen copy at
// every poll would load the X server the app draws through.
std::vector<unsigned long> grab(Display* d, Window root, int w, int h) {
    std::vector<unsigned long> out;
    out.reserve(GRID_W * GRID_H);
    for (int gy = 0; gy < GRID_H; ++gy) {
        XImage* row = XGetImage(d, root, 0, (gy * 2 + 1) * h / (GRID_H * 2), static_cast<unsigned>(w), 1, AllPlanes,
                                ZPixmap);
        if (!row) return {};
        for (int gx = 0; gx < GRID_W; ++gx) out.push_back(XGetPixel(row, (gx * 2 + 1) * w / (GRID_W * 2), 0));
        XDestroyImage(row);
    }
    return out;
}

bool close(unsigned long a, unsigned long b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > TOLERANCE) return false;
    }
    return true;
}

double share(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    size_t same = 0;
    for (size_t i = 0; i < a.size(); ++i) same += close(a[i], b[i]);
    return static_cast<double>(same) / static_cast<double>(a.size());
}

// Nanoseconds on a CPU of every thread of the process.
long long cpuNs(pid_t pid) {
    long long sum = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    FILE* ls = popen(("ls " + tasks).c_str(), "r");
    if (!ls) return 0;
    char name[64];
    while (std::fscanf(ls, "%63s", name) == 1) {
        std::ifstream in(tasks + name + "/schedstat");
        long long ns = 0;
        if (in >> ns) sum += ns;
    }
    pclose(ls);
    return sum;
}

long long statusField(const std::string& path, const char* key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::strlen(key));
    return 0;
}

// Context switches of every thread (or of the event thread alone): each
// sleep that ends is one wake-up.
long long switches(pid_t pid, bool eventThreadOnly = false) {
    long long sum = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    if (eventThreadOnly) {
        const std::string status = tasks + std::to_string(pid) + "/status";
        return statusField(status, "voluntary_ctxt_switches:") + statusField(status, "nonvoluntary_ctxt_switches:");
    }
    FILE* ls = popen(("ls " + tasks).c_str(), "r");
    if (!ls) return 0;
    char name[64];
    while (std::fscanf(ls, "%63s", name) == 1) {
        const std::string status = tasks + name + "/status";
        sum += statusField(status, "voluntary_ctxt_switches:") + statusField(status, "nonvoluntary_ctxt_switches:");
    }
    pclose(ls);
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[3]) != "--") {
        std::fprintf(stderr, "usage: startup_watch STILL_SECONDS LOG -- PROGRAM ARGS...\n");
        return 2;
    }
    const int stillSeconds = std::atoi(argv[1]);
    const std::string log = argv[2];
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "startup_watch: no X display\n");
        return 1;
    }
    Window root = DefaultRootWindow(d);
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    const std::vector<unsigned long> blank = grab(d, root, w, h);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(log.c_str(), "w", stderr)) _exit(127);
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    auto elapsedUs = [&] { return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count(); };

    std::vector<Sample> samples;
    long long firstPixels = -1;
    while (elapsedUs() < SETTLE_MS * 1000) {
        Sample s{elapsedUs(), grab(d, root, w, h)};
        if (firstPixels < 0 && share(s.pixels, blank) < 0.99) firstPixels = s.us;
        samples.push_back(std::move(s));
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_watch: the program ended early\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(POLL_US));
    }
    const auto& settled = samples.back().pixels;
    long long cover = -1;
    for (const auto& s : samples)
        if (share(s.pixels, settled) >= MATCHING_SHARE && share(s.pixels, blank) < 0.99) {
            cover = s.us;
            break;
        }

    const long long cpu0 = cpuNs(pid), switches0 = switches(pid), main0 = switches(pid, true);
    const auto still0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(stillSeconds));
    const double stillS = std::chrono::duration<double>(Clock::now() - still0).count();
    const long long cpu1 = cpuNs(pid), switches1 = switches(pid), main1 = switches(pid, true);
    const long long peakKiB = statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM:");

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    {
        std::ifstream in(log);
        std::string line;
        const std::string mark = "first frame without the splash presented at monotonic ";
        while (std::getline(in, line)) {
            const size_t at = line.find(mark);
            if (at == std::string::npos) continue;
            const long long us = std::atoll(line.c_str() + at + mark.size());
            const long long start =
                std::chrono::duration_cast<std::chrono::microseconds>(t0.time_since_epoch()).count();
            cover = us - start;
            break;
        }
    }
    XCloseDisplay(d);
    const double cpuPercent = 100.0 * static_cast<double>(cpu1 - cpu0) / 1e9 / stillS;
    std::printf("%.1f %.1f %.2f %.1f %.1f %.1f\n", firstPixels / 1000.0, cover / 1000.0, cpuPercent,
                static_cast<double>(switches1 - switches0) / stillS, static_cast<double>(main1 - main0) / stillS,
                peakKiB / 1024.0);
    return 0;
}
