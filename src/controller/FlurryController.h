#pragma once
#include <string>
#include "runtime/core/Event.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"

// Keeps a Flurry session open while the app is in the foreground and logs
// named events: closed at every deactivation, opened again at the next
// activation or logged event, whichever comes first.
class FlurryController : public rt::Receiver {
public:
    static constexpr const char* START_APP = "Start app";

    static FlurryController& instance() { return rt::SharedInstance<FlurryController>::get(); }

    // Once at start-up: opens the session and logs "Start app".
    void flurryStartSession();
    void flurryLogEvent(const std::string& name);
    bool isSessionOpen() const { return m_sessionOpen; }

private:
    friend class rt::SharedInstance<FlurryController>;
    FlurryController() = default;
    ~FlurryController() override;

    void openSession();
    void handler_onDeactivate(rt::Event& e);
    void handler_onActivate(rt::Event& e);

    bool m_sessionOpen = false;
};
