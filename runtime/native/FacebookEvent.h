#pragma once
#include <string>
#include "runtime/core/Event.h"

namespace rt {

// What the Facebook extension reports, later and on the event thread: a
// dialog's end, a login's or logout's outcome, a graph request's answer.
// The fields are those the kind names; the others stay empty.
class FacebookEvent : public Event {
public:
    static constexpr const char* DIALOG_CANCELED = "fbDialogCanceled";
    static constexpr const char* DIALOG_FAILED = "fbDialogFailed";
    static constexpr const char* DIALOG_FINISHED = "fbDialogFinished";
    static constexpr const char* LOGGED_IN = "fbLoggedIn";
    static constexpr const char* LOGGED_OUT = "fbLoggedOut";
    static constexpr const char* LOGIN_CANCELED = "fbLoginCanceled";
    static constexpr const char* LOGIN_FAILED = "fbLoginFailed";
    static constexpr const char* REQUEST_FAILED = "fbRequestFailed";
    static constexpr const char* REQUEST_RESPONSE = "fbRequestResponse";

    explicit FacebookEvent(std::string type, std::string dialogType = {}, std::string graphPath = {},
                           std::string errorMessage = {})
        : Event(std::move(type)), m_dialogType(std::move(dialogType)), m_graphPath(std::move(graphPath)),
          m_errorMessage(std::move(errorMessage)) {}
    RT_EVENT_CLONE(FacebookEvent)
    std::string describe() const override { return m_dialogType + m_graphPath + m_errorMessage; }

    const std::string& dialogType() const { return m_dialogType; }
    const std::string& graphPath() const { return m_graphPath; }
    const std::string& errorMessage() const { return m_errorMessage; }

private:
    std::string m_dialogType, m_graphPath, m_errorMessage;
};

} // namespace rt
