#pragma once
#include <string>
#include "runtime/core/Event.h"

namespace rt {

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    // Key codes the app reacts to; BACK is the device's Back key (on the
    // desktop the keyboard's Back key and the mouse's Back button). ESCAPE is
    // the desktop's Escape: the window takes it to leave fullscreen,
    // otherwise a page takes it as Home.
    static constexpr unsigned BACK = 16777238;
    static constexpr unsigned ESCAPE = 27;
    // Ctrl+Q, which the desktop window takes to end the app.
    static constexpr unsigned CTRL_Q = 0x10000 + 'Q';
    static constexpr unsigned MENU = 16777234;
    static constexpr unsigned ENTER = 13;
    static constexpr unsigned SPACE = 32;
    static constexpr unsigned LEFT = 37;
    static constexpr unsigned RIGHT = 39;
    static constexpr unsigned TAB = 9;
    static constexpr unsigned BACKSPACE = 8;
    static constexpr unsigned HOME = 36;
    // The digit keys, of the top row or the keypad: DIGIT_0 + the digit.
    static constexpr unsigned DIGIT_0 = 48;
    static constexpr unsigned DIGIT_9 = 57;
    // Taken by the desktop window (fullscreen) before the stage.
    static constexpr unsigned F11 = 122;

    KeyboardEvent(std::string type, unsigned keyCode) : Event(std::move(type), true, true), m_keyCode(keyCode) {}
    RT_EVENT_CLONE(KeyboardEvent)
    std::string describe() const override { return std::to_string(m_keyCode); }
    unsigned keyCode() const { return m_keyCode; }

private:
    unsigned m_keyCode;
};

} // namespace rt
