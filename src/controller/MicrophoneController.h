#pragma once
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/SharedInstance.h"

namespace rt {
class Microphone;
}

// Turns the microphone's sound into a blowing level. Here: creation, which
// obtains and sets up the device microphone, and init(); measuring comes
// with the blowing activity.
class MicrophoneController : public rt::EventDispatcher {
public:
    static MicrophoneController& instance() { return rt::SharedInstance<MicrophoneController>::get(); }

    // Does nothing; calling it creates the controller early.
    void init() {}
    rt::Microphone& microphone() const { return *m_microphone; }

private:
    friend class rt::SharedInstance<MicrophoneController>;
    MicrophoneController();

    rt::Microphone* m_microphone;
};
