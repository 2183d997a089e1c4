#pragma once
#include <string>

namespace rt {

class Mixer;

// Where the mixer's output goes. A device pulls stereo float frames at the
// mixer's rate with Mixer::mix(), from its own thread (SDL) or from the event
// loop (the clock-driven virtual device).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False when the device cannot be opened; the mixer then runs silently.
    virtual bool start(Mixer& mixer) = 0;
    virtual void stop() = 0;
    virtual std::string name() const = 0;
    // Clock-driven devices consume up to the present before the mixer changes
    // a channel, so a channel started at t begins at exactly t.
    virtual void sync() {}
    // How long after the mixer consumes a frame the listener hears it: the
    // audio queued between the mixer and the speaker.
    virtual double outputLatencyMs() const { return 0; }
    // Whether mix() is called from a thread of the device's own (a sound
    // card's) rather than from the event loop.
    virtual bool pullsFromItsOwnThread() const { return false; }
};

} // namespace rt
