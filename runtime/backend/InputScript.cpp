/*
 * Parses written steps and screenshot requests, keeps them in two queues sorted by frame, and
 * plays them against the stage from its ENTER_FRAME event. parseSteps cuts up the list and hands
 * each action to parseAction, while parseShot reads one screenshot request. On each frame the
 * handler takes the due entries off the front of the queues and passes steps to perform, which
 * acts on the stage or through the window hooks. Problems go through fail and do not stop the run.
 * What is still queued at the end counts as a failure only once finish has been called, so
 * failed() should be read after it.
 */
#include "runtime/backend/InputScript.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

// from_chars stops at the first character it cannot use, so the end must be compared too: "12px"
// yields 12 but is refused. It also accepts "inf" and "nan", which isfinite turns away. A refused
// text may still have changed out.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// "-1" parses as a number and is refused by the range check; "1.5" is refused because parsing
// stops at the dot.
bool parseFrame(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

} // namespace

unsigned InputScript::keyCode(const std::string& name) {
    if (name == "Escape") return KeyboardEvent::ESCAPE;
    if (name == "Ctrl+Q") return KeyboardEvent::CTRL_Q;
    if (name == "Space") return KeyboardEvent::SPACE;
    if (name == "Left") return KeyboardEvent::LEFT;
    if (name == "Right") return KeyboardEvent::RIGHT;
    if (name == "Return") return KeyboardEvent::ENTER;
    if (name == "Tab") return KeyboardEvent::TAB;
    if (name == "F11") return KeyboardEvent::F11;
    if (name == "Home") return KeyboardEvent::HOME;
    if (name == "Backspace") return KeyboardEvent::BACKSPACE;
    // Counts up from DIGIT_0, so "7" becomes DIGIT_0 + 7; this needs the ten digit codes to be
    // consecutive.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return KeyboardEvent::DIGIT_0 + static_cast<unsigned>(name[0] - '0');
    return 0;
}

// Words that take no argument are matched whole; the others are split at the first '@', so
// "key@Left" gives the kind "key" and the argument "Left". The frame stays 0 here and is filled in
// by parseSteps.
std::optional<InputScript::Step> InputScript::parseAction(const std::string& action) {
    Step s;
    s.text = action;
    if (action == "back" || action == "minimize" || action == "restore" || action == "blur" || action == "focus") {
        s.kind = action;
        return s;
    }
    const auto at = action.find('@');
    if (at == std::string::npos) return std::nullopt;
    s.kind = action.substr(0, at);
    const std::string arg = action.substr(at + 1);
    if (s.kind == "key") {
        // An unknown key is refused while parsing, so a parsed step never sends code 0 to the
        // stage.
        if (!keyCode(arg)) return std::nullopt;
        s.name = arg;
        return s;
    }
    if (s.kind == "resize") {
        const auto x = arg.find('x');
        if (x == std::string::npos || !parseNumber(arg.substr(0, x), s.x) || !parseNumber(arg.substr(x + 1), s.y))
            return std::nullopt;
        // Whole pixels, within what a window can be.
        auto pixels = [](double v) { return v == std::floor(v) && v >= MIN_WINDOW_SIDE && v <= MAX_WINDOW_SIDE; };
        // perform casts both sides to int, so "800.5x600" is refused here rather than cut down to
        // 800.
        if (!pixels(s.x) || !pixels(s.y)) return std::nullopt;
        return s;
    }
    if (s.kind != "tap" && s.kind != "press" && s.kind != "move" && s.kind != "release") return std::nullopt;
    const auto comma = arg.find(',');
    // Coordinates are tried before names: "10,20" gives x = 10 and y = 20. If only one half is a
    // number, x may already be set, but the step is then refused because of its comma.
    if (comma != std::string::npos && parseNumber(arg.substr(0, comma), s.x) && parseNumber(arg.substr(comma + 1), s.y))
        return s;
    // Only a tap finds its place by name; a name holds no separators of the step list.
    if (s.kind != "tap" || arg.empty() || arg.find_first_of(",:@") != std::string::npos) return std::nullopt;
    // Only the name is stored. The object is looked up when the step runs, so it need not exist
    // yet.
    s.byName = true;
    s.name = arg;
    return s;
}

// All or nothing: out is added to only after every piece has parsed, so a false answer leaves it
// as it was.
bool InputScript::parseSteps(const std::string& text, std::vector<Step>& out) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // "5:tap@10,20,8:back" is first cut into "5:tap@10", "20" and "8:back"; "20" has no colon and
    // is joined back on, leaving two steps.
    while (true) {
        const size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // "tap@X,Y": a piece without a frame is the second coordinate of the one before.
        if (!pieces.empty() && piece.find(':') == std::string::npos) pieces.back() += "," + piece;
        else pieces.push_back(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::vector<Step> steps;
    for (const auto& piece : pieces) {
        const auto colon = piece.find(':');
        long long frame = 0;
        // Empty text arrives here as one empty piece without a colon and is refused.
        if (colon == std::string::npos || !parseFrame(piece.substr(0, colon), frame)) return false;
        auto step = parseAction(piece.substr(colon + 1));
        if (!step) return false;
        step->frame = frame;
        steps.push_back(*step);
    }
    out.insert(out.end(), steps.begin(), steps.end());
    return !steps.empty();
}

std::optional<InputScript::Shot> InputScript::parseShot(const std::string& text) {
    const auto colon = text.find(':');
    Shot shot;
    // Only the first colon separates, so "12:a:b.png" means frame 12 and the file "a:b.png". A
    // colon at the very end would leave an empty path and is refused.
    if (colon == std::string::npos || !parseFrame(text.substr(0, colon), shot.frame) || colon + 1 == text.size())
        return std::nullopt;
    shot.path = text.substr(colon + 1);
    return shot;
}

// The stage is kept by reference and must outlive the script.
InputScript::InputScript(Stage& stage, std::vector<Step> steps, std::vector<Shot> shots,
                         std::function<bool(const std::string&)> takeShot)
    : m_stage(stage), m_steps(std::move(steps)), m_shots(std::move(shots)), m_takeShot(std::move(takeShot)) {
    // In frame order; steps of one frame in the order written.
    std::stable_sort(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    // The handler looks only at the front of each queue, so an unsorted entry would hold back
    // earlier ones behind it.
    std::stable_sort(m_shots.begin(), m_shots.end(), [](const Shot& a, const Shot& b) { return a.frame < b.frame; });
    if (!m_steps.empty() || !m_shots.empty())
        m_stage.addEventListener(DisplayEvent::ENTER_FRAME, this, &InputScript::handler_onEnterFrame);
}

InputScript::~InputScript() = default;

// The one place that sets m_failed. Nothing clears it, so a later success cannot hide an earlier
// failure.
void InputScript::fail(long long frame, const std::string& what, const std::string& why) {
    std::fprintf(stderr, "tandrel: frame %lld: %s: %s\n", frame, what.c_str(), why.c_str());
    m_failed = true;
}

void InputScript::handler_onEnterFrame(Event&) {
    const long long now = m_stage.frameCount();
    // Steps first, so a screenshot of the same frame shows what they did.
    while (!m_steps.empty() && m_steps.front().frame <= now) {
        // Copied and removed before it runs: erasing destroys the front element, and a step that
        // led back into this handler must not find itself still queued.
        const Step step = m_steps.front();
        m_steps.erase(m_steps.begin());
        perform(step);
    }
    while (!m_shots.empty() && m_shots.front().frame <= now) {
        const Shot shot = m_shots.front();
        m_shots.erase(m_shots.begin());
        // A missing takeShot counts the same as one that answers false.
        if (!m_takeShot || !m_takeShot(shot.path)) fail(now, "screenshot " + shot.path, "cannot be written");
    }
}

// Looks at neither the step's frame nor the queues, so it can be called directly with a step that
// was never queued.
void InputScript::perform(const Step& step) {
    if (step.kind == "back") {
        m_stage.keyDown(KeyboardEvent::BACK);
        m_stage.keyUp(KeyboardEvent::BACK);
    } else if (step.kind == "minimize" || step.kind == "restore") {
        NativeApplication::instance().setActive(step.kind == "restore");
    } else if (step.kind == "blur" || step.kind == "focus") {
        // Another window taking the keyboard leaves the app in front.
    } else if (step.kind == "key") {
        // The window has first call on a key. When it takes one, the stage sees neither the press
        // nor the release; without a hook, every key goes to the stage.
        if (m_windowKeys && m_windowKeys(keyCode(step.name))) return;
        m_stage.keyDown(keyCode(step.name));
        m_stage.keyUp(keyCode(step.name));
    } else if (step.kind == "resize") {
        if (!m_windowResize) return fail(m_stage.frameCount(), step.text, "this window cannot be resized");
        m_windowResize(static_cast<int>(step.x), static_cast<int>(step.y));
    } else {
        double x = step.x, y = step.y;
        if (step.byName) {
            auto target = DisplayTreeWriter::topMostVisible(m_stage, step.name);
            if (!target) return fail(m_stage.frameCount(), step.text, "no visible display object is named \"" + step.name + "\"");
            // The bounds are taken in stage coordinates, as the pointer calls expect. A box at x =
            // 100 that is 40 wide is tapped at 120.
            const Bounds b = target->boundsIn(&m_stage);
            x = b.x + b.width / 2;
            y = b.y + b.height / 2;
        }
        // A tap passes both this test and the release test below, so it goes down and up at one
        // point; press and release each do one half, which lets moves come between them.
        if (step.kind == "tap" || step.kind == "press") m_stage.pointerDown(x, y);
        if (step.kind == "move") m_stage.pointerMove(x, y);
        if (step.kind == "tap" || step.kind == "release") m_stage.pointerUp(x, y);
    }
}

// Each message carries the frame that was asked for and the one reached, such as 500 and 300.
// Emptying the queues keeps a second call from reporting the same entries again.
void InputScript::finish() {
    const long long last = m_stage.frameCount();
    for (const auto& step : m_steps) fail(step.frame, step.text, "not run: the run ended at frame " + std::to_string(last));
    for (const auto& shot : m_shots)
        fail(shot.frame, "screenshot " + shot.path, "not taken: the run ended at frame " + std::to_string(last));
    m_steps.clear();
    m_shots.clear();
}

} // namespace rt
