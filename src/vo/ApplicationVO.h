#pragma once
#include "runtime/core/SharedInstance.h"

// The book pause flag: while it is set the narration does not start and the
// scripted scene does not advance. Set and cleared by the page view and the
// animation sequencer. Reached statically; kept in a shared instance so a
// test starts with it clear.
class ApplicationVO {
public:
    static bool isPaused() { return rt::SharedInstance<ApplicationVO>::get().m_isPaused; }
    static void setIsPaused(bool paused) { rt::SharedInstance<ApplicationVO>::get().m_isPaused = paused; }

private:
    friend class rt::SharedInstance<ApplicationVO>;
    ApplicationVO() = default;
    bool m_isPaused = false;
};
