#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "runtime/core/Receiver.h"

namespace rt {

class Stage;
class Event;

// Scripted checks from outside, as a user would act: "FRAME:ACTION" steps
// run when the stage reaches their frame, and screenshots taken at frames.
//
// Actions: back (the device's Back key), minimize and restore (the window
// minimised and brought back: the app goes to the background and returns),
// blur and focus (the window losing and regaining the keyboard focus, which
// on the desktop leaves the app in front), tap@NAME (a tap at the centre of the top-most
// visible display object of that name), tap@X,Y, and the drag steps
// press@X,Y, move@X,Y, release@X,Y (stage pixels), key@NAME (Escape, Space,
// Left, Right, Return, Tab, F11, Home, Backspace), resize@WxH (the window's
// size in pixels; the stage keeps its own).
//
// A step that names no visible object, and a step or screenshot whose frame
// never came, is reported on standard error with its frame; failed() then
// stays true, so the run ends with code 3 and a broken check never passes.
class InputScript : public Receiver {
public:
    static constexpr int FAILED_EXIT_CODE = 3;
    // resize@ sizes, as --size takes them.
    static constexpr int MIN_WINDOW_SIDE = 64, MAX_WINDOW_SIDE = 8192;

    struct Step {
        long long frame = 0;
        std::string text; // the action as written, for messages
        std::string kind; // back, minimize, restore, blur, focus, tap, press, move, release, key, resize
        std::string name; // tap@NAME: the object; key@NAME: the key
        double x = 0, y = 0; // resize: the width and the height
        bool byName = false;
    };
    struct Shot {
        long long frame = 0;
        std::string path;
    };

    // One action ("tap@btnNext"), without its frame; nothing when not of the form.
    static std::optional<Step> parseAction(const std::string& action);
    // "FRAME:ACTION" steps separated by commas (X,Y keeps its comma).
    static bool parseSteps(const std::string& text, std::vector<Step>& out);
    // "FRAME:FILE".
    static std::optional<Shot> parseShot(const std::string& text);
    // The key code of a key@ name, or 0.
    static unsigned keyCode(const std::string& name);

    // Screenshots go through takeShot (the backend's), which answers success.
    InputScript(Stage& stage, std::vector<Step> steps, std::vector<Shot> shots,
                std::function<bool(const std::string&)> takeShot);
    ~InputScript() override;

    // Reports the steps and shots whose frame did not come; call at the end of the run.
    void finish();
    bool failed() const { return m_failed; }
    // Keys the window takes before the stage (F11); answers whether it took one.
    void setWindowKeys(std::function<bool(unsigned)> take) { m_windowKeys = std::move(take); }
    // What resize@ steps change: the window's size.
    void setWindowResize(std::function<void(int, int)> resize) { m_windowResize = std::move(resize); }
    // Runs one step now, whatever its frame (other drivers of input use it).
    void perform(const Step& step);

private:
    void handler_onEnterFrame(Event& e);
    void fail(long long frame, const std::string& what, const std::string& why);

    Stage& m_stage;
    std::vector<Step> m_steps;
    std::vector<Shot> m_shots;
    std::function<bool(const std::string&)> m_takeShot;
    std::function<bool(unsigned)> m_windowKeys;
    std::function<void(int, int)> m_windowResize;
    bool m_failed = false;
};

} // namespace rt
