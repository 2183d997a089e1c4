/*
 * Picks a prompt file from an activity kind or award type and hands it to the one slot all prompts
 * share. Kinds and award types without an entry leave the slot untouched, so a prompt already
 * playing goes on. Only the praise involves chance, drawn from the generator the controller keeps.
 */
#include "controller/NarratorController.h"
#include <cmath>
#include "enum/ActivityEnum.h"
#include "enum/AwardType.h"

void NarratorController::playActivityPreview(const std::string& activity) {
    if (activity == ActivityEnum::TAPS) m_slot.play("preview_huff_taps.mp3");
    else if (activity == ActivityEnum::HUF_AND_PUF) m_slot.play("preview_huff.mp3");
    else if (activity == ActivityEnum::HIDDEN_OBJECTS) m_slot.play("preview_smart_detective.mp3");
    else if (activity == ActivityEnum::PUZZLE) m_slot.play("preview_puzzle.mp3");
}

void NarratorController::readyStadyBlow() { m_slot.play("ready_stady_blow.mp3"); }

void NarratorController::readyStadyGo() { m_slot.play("ready_stady_go.mp3"); }

void NarratorController::playSuccess(const std::string& awardType) {
    struct Praise {
        const char* awardType;
        const char* lines[2];
    };
    static constexpr Praise PRAISE[] = {{AwardType::GOOD_AWARD, {"good.mp3", "good_job.mp3"}},
                                        {AwardType::GREAT_AWARD, {"great.mp3", "well_done.mp3"}},
                                        {AwardType::EXCELLENT_AWARD, {"excellent.mp3", "you_rock.mp3"}}};
    for (const auto& praise : PRAISE) {
        if (awardType != praise.awardType) continue;
        // The nearest integer to random x (2 - 1), halves rounded up.
        const double random = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
        // 0.3 gives floor(0.8) = 0, the first line, and 0.5 gives floor(1.0) = 1, the second. Even
        // 1.0 would give 1, so the index stays inside the pair.
        m_slot.play(praise.lines[static_cast<size_t>(std::floor(random * (2 - 1) + 0.5))]);
        return;
    }
}

void NarratorController::stop() { m_slot.stop(); }
