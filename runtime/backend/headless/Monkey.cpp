/*
 * Drives the stage with seeded random input until every input is made and home is reached, or
 * until something fails. Two callback chains on the virtual loop do the work while run() moves
 * time. The one in m_next alternates between act(), which plays the queued steps of one input, and
 * wayHomeStep(), which looks for home. The one in m_draw renders frames now and then. Choices come
 * from m_random, so the order of draws is part of what a seed means. Steps are logged before they
 * are made, both in m_sinceHome for ordinary failures and in static buffers that a signal handler
 * can still write out.
 */
#include "runtime/backend/headless/Monkey.h"
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a predefined macro, Clang through __has_feature. That
// test needs its own nested #if, because a preprocessor without __has_feature could not parse it
// on the #elif line.
#define TANDREL_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TANDREL_MONKEY_ASAN 1
#endif
#endif
#ifdef TANDREL_MONKEY_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace rt {

namespace {

// The last inputs, kept where a dying process can still write them: a
// crash or a sanitizer report ends the process before any handler of ours
// could format them.
constexpr size_t LINE_BYTES = 192;
// A ring of finished lines. g_recentNext is the slot written next, and so the oldest one once the
// ring is full; g_recentCount stops growing at RECENT.
char g_recent[Monkey::RECENT][LINE_BYTES];
size_t g_recentNext = 0, g_recentCount = 0;
char g_header[LINE_BYTES];
volatile std::sig_atomic_t g_armed = 0;

// Formats now so that the crash path has nothing left to format. A line that does not fit in
// LINE_BYTES is cut, and loses its newline with the rest of its tail.
void remember(const std::string& line) {
    std::snprintf(g_recent[g_recentNext], LINE_BYTES, "tandrel: monkey:   %s\n", line.c_str());
    g_recentNext = (g_recentNext + 1) % Monkey::RECENT;
    g_recentCount = std::min(g_recentCount + 1, Monkey::RECENT);
}

// write() may take only part of the text, so the rest is offered again. An error ends the attempt
// quietly, as a dying process has nowhere to report it.
void writeAll(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Async-signal-safe: only write().
void writeRecent() {
    if (!g_armed) return;
    // Disarmed before writing, so the report comes out once even when a second path leads here,
    // such as SIGABRT after the sanitizer's callback.
    g_armed = 0;
    writeAll(g_header);
    // Oldest first. With 3 lines kept and the next slot 3, the first index is (3 + 50 - 3) % 50 =
    // 0; with a full ring and the next slot 7 it is 7. Adding RECENT before subtracting keeps the
    // unsigned sum from wrapping.
    for (size_t i = 0; i < g_recentCount; ++i)
        writeAll(g_recent[(g_recentNext + Monkey::RECENT - g_recentCount + i) % Monkey::RECENT]);
}

// The sanitizer runtime takes the faults it reports itself and calls back
// after its report; the other fatal signals come here.
#ifdef TANDREL_MONKEY_ASAN
const int FATAL_SIGNALS[] = {SIGABRT};
#else
const int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif

// Puts the default action back and raises the signal again, so the process still ends by the
// signal that struck it and its parent sees the true cause.
void onFatalSignal(int signal) {
    writeRecent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Turning the report off installs SIG_DFL, not whatever handler was there before run(). g_header
// must be filled before turning it on, since writeRecent() prints it as it stands.
void armCrashReport(bool on) {
    g_armed = on;
#ifdef TANDREL_MONKEY_ASAN
    __sanitizer_set_death_callback(on ? writeRecent : nullptr);
#endif
    for (int s : FATAL_SIGNALS) std::signal(s, on ? onFatalSignal : SIG_DFL);
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::string pixel(double v) { return std::to_string(static_cast<long long>(std::lround(v))); }

// planKey() picks an entry evenly, so repeating a name raises its odds: Right has 4 chances in 15,
// Space 3, Left 2.
const char* const KEYS[] = {"Right", "Right", "Right", "Right", "Left", "Left", "Space", "Space", "Space",
                            "Return", "Tab", "F11", "Home", "Backspace", "Escape"};

// Window shapes as multiples of the stage's size: smaller, larger, wider, taller.
const std::pair<double, double> WINDOW_SCALES[] = {{1, 1},    {0.8, 0.96}, {1, 0.9},  {1.5, 1.35},
                                                   {0.625, 0.75}, {0.5, 0.6}, {1.125, 1.125}, {2, 2}};

// Adds one line per visible object, parents before children. The line count is shared through the
// whole recursion, so 40 lines is the limit for the screen and not for a branch. Objects at depth
// 3 are listed but their children are not, and a hidden object hides its subtree.
void describe(const DisplayObject& o, const Stage& stage, int depth, std::string& out, int& lines) {
    if (!o.visible() || lines >= 40) return;
    const Bounds b = o.boundsIn(&stage);
    out += "tandrel: monkey:   " + std::string(static_cast<size_t>(depth) * 2, ' ') +
           (o.name().empty() ? "(unnamed)" : o.name()) + " " + DisplayTreeWriter::className(o) + " " + pixel(b.x) +
           "," + pixel(b.y) + " " + pixel(b.width) + "x" + pixel(b.height) +
           (o.alpha() < 1 ? " alpha " + std::to_string(o.alpha()) : "") + "\n";
    ++lines;
    auto container = dynamic_cast<const DisplayObjectContainer*>(&o);
    if (!container || depth >= 3) return;
    for (const auto& child : container->children()) describe(*child, stage, depth + 1, out, lines);
}

} // namespace

// The backend is kept by reference, here and in the callbacks given to m_input, so it must outlive
// the monkey.
Monkey::Monkey(HeadlessBackend& backend, Guide guide, long long inputs, std::uint64_t seed)
    : m_backend(backend), m_guide(std::move(guide)), m_total(inputs), m_seed(seed), m_random(seed),
      m_input(backend.stage(), {}, {}, nullptr) {
    m_input.setWindowKeys([&backend](unsigned keyCode) { return backend.takeWindowKey(keyCode); });
    m_input.setWindowResize([&backend](int width, int height) { backend.resizeWindow(width, height); });
    // F11 fills a screen a size up from the stage (1920 x 1080 for 1280 x 800),
    // as the window sizes tried are multiples of the stage's.
    const Stage& stage = backend.stage();
    // Multiplying before dividing matters in integers: 800 * 27 / 20 is 1080, while 27 / 20 alone
    // would be 1.
    backend.setScreenSize(stage.stageWidth() * 3 / 2, stage.stageHeight() * 27 / 20);
}

Monkey::~Monkey() {
    m_next.cancel();
    armCrashReport(false);
}

// Each call to uniform() or between() advances m_random. Adding, removing or moving one changes
// the inputs a known seed makes from there on.
double Monkey::uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(m_random); }
// Both ends are included, so callers indexing an array pass its size less one.
long long Monkey::between(long long from, long long to) {
    return std::uniform_int_distribution<long long>(from, to)(m_random);
}

int Monkey::run() {
    std::printf("monkey: seed %llu, %lld inputs\n", static_cast<unsigned long long>(m_seed), m_total);
    std::fflush(stdout);
    // Formatted before the report is armed, so the signal handler only has to write it.
    std::snprintf(g_header, sizeof g_header, "tandrel: monkey: seed %llu: the process ended in a fault; the last steps:\n",
                  static_cast<unsigned long long>(m_seed));
    armCrashReport(true);
    auto& loop = m_backend.loop();
    // The workers' answers land in the same turn on every run of a seed.
    const bool awaiting = m_backend.awaitingWorkers();
    m_backend.setAwaitingWorkers(true);
    m_wallStart = std::chrono::steady_clock::now();
    m_start = loop.now();
    const long long firstFrame = m_backend.stage().frameCount();
    // Puts the first call into each chain. Nothing happens until the loop below advances time,
    // except that a run of no inputs starts on the way home at once.
    nextInput();
    drawIn(0);
    try {
        // Time moves in long strides: everything due on the way runs in order.
        while (!m_done && !m_failed) {
            // The flags are looked at only between strides, so up to STRIDE_MS of virtual time may
            // pass after the run is decided. act() returns early once m_failed is set.
            loop.advance(ms(STRIDE_MS));
            // Asked after every stride, so the app ending itself counts as a failure even if the
            // last way home was found in that same stride.
            if (loop.quitRequested() || NativeApplication::instance().exitRequested()) {
                fail("the app ended itself");
                break;
            }
        }
    } catch (const std::exception& e) {
        fail(std::string("an uncaught exception: ") + e.what());
    } catch (...) {
        fail("an uncaught exception");
    }
    // Both callbacks hold this monkey, and the caller may go on advancing the same loop after
    // run() returns.
    m_next.cancel();
    m_draw.cancel();
    m_backend.setAwaitingWorkers(awaiting);
    armCrashReport(false);
    m_figures.frames = m_backend.stage().frameCount() - firstFrame;
    m_figures.virtualSeconds = toSeconds(loop.now() - m_start);
    m_figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
    printFigures();
    return m_failed ? InputScript::FAILED_EXIT_CODE : 0;
}

// The next input step and the next look for home share m_next, so one handle is enough for run()
// to stop whichever is waiting.
void Monkey::schedule(long long afterMs) {
    m_next = m_backend.loop().callLater(ms(afterMs), [this] { act(); }, this);
}

// Keeps a single draw pending, the sooner one. With a draw due at 10000 ms, an input at 3000 ms
// asking for one 41 ms later replaces it with 3041, and the one after that falls at 13041. The
// callback asks for its successor, which relies on m_draw no longer being pending while its own
// call runs.
void Monkey::drawIn(long long afterMs) {
    const TimePoint when = m_backend.loop().now() + ms(afterMs);
    if (m_draw.pending() && m_drawWhen <= when) return;
    m_draw.cancel();
    m_drawWhen = when;
    m_draw = m_backend.loop().callLater(ms(afterMs), [this] {
        if (m_backend.drawFrame()) ++m_figures.drawn;
        drawIn(DRAW_EVERY_MS);
    }, this);
}

// Makes one step per call. An empty plan means a new input is due, which is counted and planned
// first; otherwise this continues a stroke already begun. No new input or way home starts until
// the plan is empty, so a press gets its release before either.
void Monkey::act() {
    if (m_failed) return;
    if (m_plan.empty()) {
        // An input is due: chosen from what the screen shows now.
        const std::string screen = m_guide.screen ? m_guide.screen() : "";
        ++m_figures.screens[screen];
        ++m_figures.inputs;
        if (m_figures.inputs % PROGRESS_EVERY == 0) {
            std::printf("monkey: %lld inputs, %.0f s of virtual time, %.0f s\n", m_figures.inputs,
                        toSeconds(m_backend.loop().now() - m_start),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count());
            std::fflush(stdout);
        }
        planInput();
    }
    // perform() takes the step by reference into the queue, so it is popped only afterwards.
    // planInput() queues at least one step on each of its branches, which front() depends on.
    perform(m_plan.front().step);
    m_plan.pop_front();
    // A step's delay counts from the step before it, so it is read when that one is done. The
    // first step's delay is not used.
    if (!m_plan.empty()) return schedule(m_plan.front().afterMs);
    // The effect of one input in DRAW_AFTER_INPUT is drawn.
    if (between(1, DRAW_AFTER_INPUT) == 1) drawIn(1000 / 24);
    nextInput();
}

void Monkey::nextInput() {
    // The count of checks keeps one multiple from being served twice. At 250 inputs with 0 checks,
    // 0 < 1 sends the monkey home; back here with 1 check and still 250 inputs, 1 < 1 is false and
    // input goes on.
    const bool due = m_figures.inputs > 0 && m_figures.inputs % CHECK_EVERY == 0 &&
                     m_figures.checks < m_figures.inputs / CHECK_EVERY;
    if (due || m_figures.inputs >= m_total) return startWayHome();
    // A few frames to several seconds, so sounds, scenes and automatic turns run.
    const double r = uniform(0, 1);
    // Half the pauses are 83 to 500 ms, 35 in 100 are 0.5 to 2.5 s, and the rest 2.5 to 10 s.
    schedule(r < 0.5 ? between(2, 12) * 1000 / 24 : r < 0.85 ? between(500, 2500) : between(2500, 10000));
}

// One draw picks the kind by bands: 50% taps on targets, 10% taps anywhere, 8% drags, 8% swipes,
// 14% keys, 5% minimise and 5% resize. While minimised the tap band and the minimise band both
// restore, so the window returns with odds of 55% per input. The parsed actions are dereferenced
// unchecked, so their text must be one InputScript accepts.
void Monkey::planInput() {
    const double r = uniform(0, 1);
    if (m_minimized && r < 0.5) {
        m_plan.push_back({0, *InputScript::parseAction("restore")});
    } else if (r < 0.5) {
        planTap(targets());
    } else if (r < 0.6) {
        // Anywhere in the window, margins included.
        const Viewport view = m_backend.viewport();
        // The point is picked in window pixels but steps are written in stage units, hence the
        // mapping.
        const Point p = view.toStage({uniform(0, view.windowWidth()), uniform(0, view.windowHeight())});
        m_plan.push_back({0, pointerStep("tap", p.x, p.y)});
    } else if (r < 0.68) {
        planStroke(targets(), false);
    } else if (r < 0.76) {
        planStroke(targets(), true);
    } else if (r < 0.9) {
        planKey();
    } else if (r < 0.95) {
        m_plan.push_back({0, *InputScript::parseAction(m_minimized ? "restore" : "minimize")});
    } else {
        planResize();
    }
}

void Monkey::planTap(const std::vector<Target>& found) {
    if (found.empty()) {
        const Stage& stage = m_backend.stage();
        m_plan.push_back({0, pointerStep("tap", uniform(0, stage.stageWidth()), uniform(0, stage.stageHeight()))});
        return;
    }
    std::vector<double> weights;
    for (const auto& t : found) {
        const auto& rare = m_guide.rareTaps;
        // A rare control stays possible but unlikely: beside three ordinary targets its chance is
        // 0.2 / 3.2, or 1 in 16.
        weights.push_back(std::find(rare.begin(), rare.end(), t.object->name()) != rare.end() ? RARE_TAP_WEIGHT : 1.0);
    }
    const Target& t = found[std::discrete_distribution<size_t>(weights.begin(), weights.end())(m_random)];
    const Bounds& b = t.bounds;
    // Half the taps go to the centre of the part on the stage, the others anywhere in it.
    // targets() tested only one point of the object, so a tap may still land on something lying
    // over another part.
    const bool centre = uniform(0, 1) < 0.5;
    const double x = centre ? b.x + b.width / 2 : uniform(b.x, b.x + b.width);
    const double y = centre ? b.y + b.height / 2 : uniform(b.y, b.y + b.height);
    m_plan.push_back({0, pointerStep("tap", x, y)});
}

// Queues a press, some moves and a release as separate steps, so the app's own timers and frames
// run in between. Seven in ten strokes start on a target when there is one, chosen evenly:
// rareTaps has no say here.
void Monkey::planStroke(const std::vector<Target>& found, bool swipe) {
    const Stage& stage = m_backend.stage();
    double x, y;
    if (!found.empty() && uniform(0, 1) < 0.7) {
        const Bounds& b = found[static_cast<size_t>(between(0, static_cast<long long>(found.size()) - 1))].bounds;
        x = uniform(b.x, b.x + b.width);
        y = uniform(b.y, b.y + b.height);
    } else {
        x = uniform(0, stage.stageWidth());
        y = uniform(0, stage.stageHeight());
    }
    // A swipe is quick and mostly horizontal; a drag wanders anywhere, slowly.
    double toX, toY;
    if (swipe) {
        toX = x + (uniform(0, 1) < 0.5 ? -1 : 1) * uniform(50, 300);
        toY = y + uniform(-20, 20);
    } else {
        toX = uniform(0, stage.stageWidth());
        toY = uniform(0, stage.stageHeight());
    }
    const long long moves = swipe ? between(1, 3) : between(3, 10);
    m_plan.push_back({0, pointerStep("press", x, y)});
    for (long long i = 1; i <= moves; ++i) {
        // Runs up to 1 at the last move; three moves lie at 1/3, 2/3 and the end. Drag moves stray
        // up to 8 units from the line, but the release is at the exact end.
        const double f = static_cast<double>(i) / static_cast<double>(moves);
        const double jitter = swipe ? 0 : 8;
        // Integer arithmetic at 24 frames a second: one frame is 41 ms, three are 125. A swipe of
        // three moves lasts 4 * 41 = 164 ms from press to release.
        m_plan.push_back({swipe ? 1000 / 24 : between(1, 3) * 1000 / 24,
                          pointerStep("move", x + (toX - x) * f + uniform(-jitter, jitter),
                                      y + (toY - y) * f + uniform(-jitter, jitter))});
    }
    m_plan.push_back({swipe ? 1000 / 24 : between(1, 6) * 1000 / 24, pointerStep("release", toX, toY)});
}

void Monkey::planKey() {
    const size_t which = static_cast<size_t>(between(0, static_cast<long long>(std::size(KEYS)) - 1));
    m_plan.push_back({0, *InputScript::parseAction(std::string("key@") + KEYS[which])});
}

// Scales the stage's size, which stays fixed, so successive resizes do not compound. Six in ten
// take a listed shape, for instance 1280 x 800 by {0.625, 0.75} gives 800 x 600; two in ten scale
// each side on its own; the rest return to the stage's size.
void Monkey::planResize() {
    const Stage& stage = m_backend.stage();
    int w = stage.stageWidth(), h = stage.stageHeight();
    const double r = uniform(0, 1);
    if (r < 0.6) {
        const auto& scale =
            WINDOW_SCALES[static_cast<size_t>(between(0, static_cast<long long>(std::size(WINDOW_SCALES)) - 1))];
        w = static_cast<int>(std::lround(w * scale.first)), h = static_cast<int>(std::lround(h * scale.second));
    } else if (r < 0.8) {
        w = static_cast<int>(std::lround(w * uniform(0.25, 1.6)));
        h = static_cast<int>(std::lround(h * uniform(0.25, 1.6)));
    }
    w = std::clamp(w, InputScript::MIN_WINDOW_SIDE, InputScript::MAX_WINDOW_SIDE);
    h = std::clamp(h, InputScript::MIN_WINDOW_SIDE, InputScript::MAX_WINDOW_SIDE);
    m_plan.push_back({0, *InputScript::parseAction("resize@" + std::to_string(w) + "x" + std::to_string(h))});
}

// Goes through the text form on purpose: 12.6, 40.2 becomes "tap@13,40", and that text is what a
// failure prints for replaying.
InputScript::Step Monkey::pointerStep(const char* kind, double x, double y) const {
    // Whole pixels, so the step as written is the step as made.
    return *InputScript::parseAction(std::string(kind) + "@" + pixel(x) + "," + pixel(y));
}

void Monkey::perform(const InputScript::Step& step) {
    Stage& stage = m_backend.stage();
    // Followed here and not where the step is planned, so the restore made by startWayHome() is
    // seen too.
    if (step.kind == "minimize") m_minimized = true;
    if (step.kind == "restore") m_minimized = false;
    std::string line = (m_checking ? std::string("way home") : "input " + std::to_string(m_figures.inputs)) + ", frame " +
                       std::to_string(stage.frameCount()) + ": " + step.text;
    // The object hit is looked up before the step is made, as the step itself may change what lies
    // there.
    if (step.kind == "tap" || step.kind == "press") {
        auto hit = stage.objectAt(step.x, step.y);
        line += "  (" + (hit->name().empty() ? DisplayTreeWriter::className(*hit) : hit->name()) + ")";
    }
    // Logged before it is performed, so a crash inside the step leaves that step as the last line
    // of the report.
    remember(line);
    m_sinceHome.push_back(line);
    m_input.perform(step);
}

// Walks the tree from the stage's children. A hidden or fully transparent object takes its subtree
// with it, while one that merely ignores the mouse is passed over and its children are still
// searched, unless mouseChildren() is off.
std::vector<Monkey::Target> Monkey::targets() const {
    const Stage& stage = m_backend.stage();
    std::vector<Target> out;
    const Bounds screen{0, 0, static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    std::function<void(const std::shared_ptr<DisplayObject>&)> visit = [&](const std::shared_ptr<DisplayObject>& o) {
        if (!o->visible() || o->alpha() <= 0) return;
        if (o->mouseEnabled() && (o->hasEventListener(MouseEvent::CLICK) || o->hasEventListener(MouseEvent::MOUSE_DOWN) ||
                                  o->hasEventListener(MouseEvent::MOUSE_UP))) {
            const Bounds b = o->boundsIn(&stage);
            // Clips to the stage: a button at x = -20 and 100 wide becomes 0 to 80. An object
            // wholly outside, or without area, ends with r <= l or d <= t and is dropped.
            const double l = std::max(b.x, screen.x), t = std::max(b.y, screen.y);
            const double r = std::min(b.x + b.width, screen.width), d = std::min(b.y + b.height, screen.height);
            // Only what a tap can reach: not what a popup or a loading screen covers.
            if (r > l && d > t && takesTap(o)) out.push_back({o, {l, t, r - l, d - t}});
        }
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(o);
        if (container && container->mouseChildren())
            for (const auto& child : container->children()) visit(child);
    };
    for (const auto& child : stage.children()) visit(child);
    return out;
}

// Tests one point, the centre of the unclipped bounds. A hit on a descendant counts, found by
// climbing the parents from the object hit; an object covered at its centre is refused even if an
// edge shows.
bool Monkey::takesTap(const std::shared_ptr<DisplayObject>& object) const {
    Stage& stage = m_backend.stage();
    const Bounds b = object->boundsIn(&stage);
    auto hit = stage.objectAt(b.x + b.width / 2, b.y + b.height / 2);
    for (const DisplayObject* o = hit.get(); o; o = o->parent())
        if (o == object.get()) return true;
    return false;
}

// Every mark must be there. With no marks in the guide this is true at once, and each way home
// ends without a tap.
bool Monkey::homeShown() const {
    for (const auto& name : m_guide.homeMarks) {
        auto mark = DisplayTreeWriter::topMostVisible(m_backend.stage(), name);
        if (!mark || !takesTap(mark)) return false;
    }
    return true;
}

void Monkey::startWayHome() {
    // Set before the restore below, so that step is logged as part of the way home and not as an
    // input.
    m_checking = true;
    m_checkDeadline = m_backend.loop().now() + seconds(WAY_HOME_SECONDS);
    m_nextWayTap = m_backend.loop().now();
    // A reader comes back to the window before looking for the way home.
    if (m_minimized) perform(*InputScript::parseAction("restore"));
    wayHomeStep();
}

// Looks, perhaps taps, and calls itself again later until home shows or time runs out. Home is
// tested before the deadline, so arriving just at the deadline still counts.
void Monkey::wayHomeStep() {
    auto& loop = m_backend.loop();
    if (homeShown()) {
        m_checking = false;
        m_sinceHome.clear();
        // Must be raised before nextInput(), which would otherwise find the same check still due
        // and start for home again.
        ++m_figures.checks;
        if (m_figures.inputs >= m_total) {
            m_done = true;
            return;
        }
        return nextInput();
    }
    if (loop.now() >= m_checkDeadline) {
        // The screen went wrong somewhere since the last way home: every step since is named.
        return fail("no way back home within " + std::to_string(static_cast<int>(WAY_HOME_SECONDS)) +
                        " s of virtual time from this screen:\n" + describeScreen(),
                    m_sinceHome.size());
    }
    // Looks come every 125 ms but taps at least 1500 ms apart, so a screen has time to change
    // before the next tap. If no way home can be tapped, m_nextWayTap stays put and the next look
    // tries again.
    if (loop.now() >= m_nextWayTap) {
        for (const auto& name : m_guide.waysHome) {
            auto way = DisplayTreeWriter::topMostVisible(m_backend.stage(), name);
            if (!way || !takesTap(way)) continue;
            const Bounds b = way->boundsIn(&m_backend.stage());
            perform(pointerStep("tap", b.x + b.width / 2, b.y + b.height / 2));
            ++m_figures.checkTaps;
            m_nextWayTap = loop.now() + ms(WAY_HOME_TAP_GAP_MS);
            break;
        }
    }
    // Look again a few frames later: fades and view switches take their time.
    m_next = loop.callLater(ms(125), [this] { wayHomeStep(); }, this);
}

std::string Monkey::describeScreen() const {
    std::string out;
    int lines = 0;
    for (const auto& child : m_backend.stage().children()) describe(*child, m_backend.stage(), 0, out, lines);
    // Drops the last newline, as fail() ends the message with its own.
    if (!out.empty()) out.pop_back();
    return out;
}

// Reports and sets the flag but does not throw; run() sees m_failed once the current stride ends.
// Steps are printed from m_sinceHome, so they reach back no further than the last time home was
// found.
void Monkey::fail(const std::string& what, size_t steps) {
    m_failed = true;
    const std::string screen = m_guide.screen ? m_guide.screen() : "";
    std::fprintf(stderr, "tandrel: monkey: seed %llu, input %lld of %lld, frame %lld%s: %s\n",
                 static_cast<unsigned long long>(m_seed), m_figures.inputs, m_total, m_backend.stage().frameCount(),
                 screen.empty() ? "" : (" on " + screen).c_str(), what.c_str());
    // Keeps the unsigned subtraction below from wrapping when fewer steps were made than asked
    // for.
    steps = std::min(steps, m_sinceHome.size());
    std::fprintf(stderr, "tandrel: monkey: the last %zu steps (as --input steps):\n", steps);
    for (size_t i = m_sinceHome.size() - steps; i < m_sinceHome.size(); ++i)
        std::fprintf(stderr, "tandrel: monkey:   %s\n", m_sinceHome[i].c_str());
    // Names the inputs made so far and not the total asked for, so the repeated run stops at the
    // input that failed.
    if (!m_replay.empty())
        std::fprintf(stderr, "tandrel: monkey: the same run again: %s --monkey %lld --seed %llu\n", m_replay.c_str(),
                     m_figures.inputs, static_cast<unsigned long long>(m_seed));
}

// Printed after failed runs as well. Screens come in the order of their names, since the counts
// sit in a map.
void Monkey::printFigures() const {
    const Figures& f = m_figures;
    std::printf("monkey: %lld inputs, ways home taken %lld (%lld taps), %.0f s of virtual time (%lld frames, %lld drawn), "
                "in %.1f s\n",
                f.inputs, f.checks, f.checkTaps, f.virtualSeconds, f.frames, f.drawn, f.wallSeconds);
    std::printf("monkey: %zu screens:", f.screens.size());
    for (const auto& [screen, count] : f.screens) std::printf(" %s %lld;", screen.c_str(), count);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace rt
