/*
 * Holds one activity sound with its channel and replaces both at each play. Playing goes through
 * stop(), which also unsubscribes from the old sound, so a late load error of a replaced file is
 * not reported here.
 */
#include "controller/ActivitySoundSlot.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

ActivitySoundSlot::~ActivitySoundSlot() { stop(); }

void ActivitySoundSlot::play(const std::string& fileName, int loops) {
    stop();
    m_sound = std::make_shared<rt::Sound>();
    // Subscribed before load(), so an error raised during loading is heard too.
    m_sound->addEventListener(rt::IOErrorEvent::IO_ERROR, this, &ActivitySoundSlot::handler_onLoadError);
    m_sound->load(FOLDER + fileName);
    m_channel = m_sound->play(0, loops, 1.0);
}

void ActivitySoundSlot::stop() {
    if (m_channel) m_channel->stop();
    m_channel.reset();
    // sound() hands out shared ownership, so the sound may outlive this slot and must not keep it
    // as a listener.
    if (m_sound) m_sound->removeListenersOf(this);
    m_sound.reset();
}

void ActivitySoundSlot::handler_onLoadError(rt::Event&) {
    if (m_sound) rt::Log::instance().warnOnce("activity-sound:" + m_sound->url(), "sound not loaded: " + m_sound->url());
}
