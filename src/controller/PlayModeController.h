/*
 * Holds two independent pieces of reading state: the mode, kept in an Observable tied to this
 * dispatcher, and a plain flag for the cloud. The mode queries compare the current text on each
 * call, so they need no update when it changes.
 */
#pragma once
#include <string>
#include "enum/BookPlayMode.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Observable.h"
#include "runtime/core/SharedInstance.h"

// The chosen play mode and whether the text cloud is shown.
class PlayModeController : public rt::EventDispatcher {
public:
    static PlayModeController& instance() { return rt::SharedInstance<PlayModeController>::get(); }

    const std::string& playMode() const { return m_playMode.get(); }
    void setPlayMode(const std::string& mode) { m_playMode.set(mode); }
    bool isAutoplay() const { return playMode() == BookPlayMode::AUTOPLAY; }
    // Any mode other than READ_MYSELF counts, an unknown text included.
    bool isTwoRowText() const { return playMode() != BookPlayMode::READ_MYSELF; }
    bool isCloudShowed() const { return m_isCloudShowed; }
    void setIsCloudShowed(bool shown) { m_isCloudShowed = shown; }

private:
    friend class rt::SharedInstance<PlayModeController>;
    PlayModeController() = default;
    rt::Observable<std::string> m_playMode{*this, "playMode", BookPlayMode::AUTOPLAY};
    bool m_isCloudShowed = true;
};
