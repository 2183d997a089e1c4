#pragma once
#include <random>
#include <string>
#include "controller/ActivitySoundSlot.h"
#include "runtime/core/SharedInstance.h"

// Speaks the activity prompts and praise, one at a time: a new prompt cuts
// off the one before. Independent of the music, the effects and the narration.
class NarratorController {
public:
    static NarratorController& instance() { return rt::SharedInstance<NarratorController>::get(); }

    // The preview of an ActivityEnum kind; any other kind plays nothing.
    void playActivityPreview(const std::string& activity);
    // The countdown before blowing, and before tapping.
    void readyStadyBlow();
    void readyStadyGo();
    // One of the award type's two praise lines, each with the chance 1/2;
    // any other award type plays nothing.
    void playSuccess(const std::string& awardType);
    // Stops the current prompt; nothing playing, nothing happens.
    void stop();

    // The prompt playing or played last (for tests and checks).
    const ActivitySoundSlot& slot() const { return m_slot; }

private:
    friend class rt::SharedInstance<NarratorController>;
    NarratorController() = default;

    ActivitySoundSlot m_slot;
    std::mt19937 m_random{std::random_device{}()};
};
