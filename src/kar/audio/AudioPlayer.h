#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "runtime/core/EventDispatcher.h"

namespace rt {
class DecodedAudio;
class IOErrorEvent;
class ProgressEvent;
class Sound;
class SoundChannel;
}

// Plays one page narration. States: stopped, playing, paused (playing and
// pausing both true, no channel). A paused player resumes where it paused,
// whatever play() is given; a stopped one starts at the argument. Positions
// are what the listener hears: the mixer's position less the output latency.
// The file decodes progressively and a channel waits for the decoder, which
// stands in for a stream buffer. Sends "audioPlayerSoundLoadComplete" when
// the file has loaded, "audioPlayerSoundComplete" when a channel plays to its
// end (never for one stopped by pause, stop, seek, open or cleanUp), and
// "ioError" when the file cannot be read or decoded.
class AudioPlayer : public rt::EventDispatcher {
public:
    AudioPlayer() = default;
    ~AudioPlayer() override;

    // Drops the current sound and starts loading url (install-folder relative).
    void open(const std::string& url);
    // Starts a channel at the stored position, which is startMs unless
    // paused; false without a sound (none opened, or its load failed).
    bool play(double startMs = 0);
    void pause();
    void stop();
    // False, changing nothing, beyond what has loaded so far or without a sound.
    bool seek(double ms);
    void cleanUp();

    // Milliseconds: heard position while a channel plays, else the stored one.
    double position() const;
    // Estimated duration in milliseconds: the loaded length scaled by bytes total / bytes loaded.
    std::uint32_t length() const { return m_estimatedDuration; }
    bool playing() const { return m_playing; }
    bool pausing() const { return m_pausing; }
    bool autoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool on) { m_autoPlay = on; }
    const std::string& url() const { return m_url; }
    bool loadFailed() const;
    // The decoded recording (for playing parts of it on their own); null before open().
    std::shared_ptr<const rt::DecodedAudio> recording() const;

private:
    void dropChannel();
    void handler_onSoundOpen(rt::Event& e);
    void handler_onSoundProgress(rt::ProgressEvent& e);
    void handler_onSoundLoadComplete(rt::Event& e);
    void handler_onSoundIOError(rt::IOErrorEvent& e);
    void handler_onChannelComplete(rt::Event& e);

    std::string m_url;
    std::shared_ptr<rt::Sound> m_sound;
    std::shared_ptr<rt::SoundChannel> m_channel;
    double m_storedPosition = 0;
    bool m_playing = false;
    bool m_pausing = false;
    bool m_autoPlay = false;
    std::uint32_t m_bytesLoaded = 0;
    std::uint32_t m_bytesTotal = 0;
    std::uint32_t m_estimatedDuration = 0;
};
