#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/Receiver.h"

// Makes a take of a page ready to keep, on a worker: decodes the page's
// narration in the chosen built-in voice, finds the take's unit times by
// aligning it to that narration (RecordingAligner), writes the page text of
// the take and encodes the take as MP3. Progress (0 to 1) and the outcome
// come back on the event loop; dropping the alignment cancels it, and then
// nothing comes back.
class TakeAlignment : public rt::Receiver {
public:
    struct Outcome {
        // Empty fault: the MP3 and the page text to keep.
        std::vector<std::uint8_t> voice;
        std::string pageText;
        std::string fault;
    };
    using Progress = std::function<void(double)>;
    using Done = std::function<void(Outcome)>;

    // page runs from 1 to 10; take is mono at the mixer's rate.
    TakeAlignment(int page, bool maleNarrator, std::vector<float> take, Progress onProgress, Done onDone);
    ~TakeAlignment() override;
    TakeAlignment(const TakeAlignment&) = delete;
    TakeAlignment& operator=(const TakeAlignment&) = delete;

    bool running() const { return m_running; }

private:
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    bool m_running = true;
};
