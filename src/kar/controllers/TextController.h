#pragma once
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/SharedInstance.h"

// The narrated text of the page being shown. Here: the narrator's voice,
// which the settings file keeps; reading comes with the pages.
class TextController : public rt::EventDispatcher {
public:
    static TextController& instance() { return rt::SharedInstance<TextController>::get(); }

    // False: the female narrator. Takes effect when the next page loads.
    bool useMaleVoice() const { return m_useMaleVoice; }
    void setUseMaleVoice(bool male) { m_useMaleVoice = male; }

private:
    friend class rt::SharedInstance<TextController>;
    TextController() = default;
    bool m_useMaleVoice = false;
};
