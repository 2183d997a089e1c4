/*
 * Times a recorded take against the page's narration and encodes it, on a worker thread. The
 * constructor gathers what the worker needs and submits the job, which answers through two
 * closures that post to the event loop; m_running and the callbacks are used only there. The
 * shared cancel flag goes the other way, from the destructor to the worker.
 */
#include "controller/TakeAlignment.h"
#include <cmath>
#include "enum/EmbededResources.h"
#include "kar/audio/RecordingAligner.h"
#include "kar/controllers/TextController.h"
#include "kar/data/JSONTextParser.h"
#include "kar/data/JSONTextWriter.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Mp3Decoder.h"
#include "runtime/media/Mp3Encoder.h"

namespace {

// The shares of the work, for the progress shown: decoding, aligning, encoding.
constexpr double DECODED = 0.1, ALIGNED = 0.9;

} // namespace

TakeAlignment::TakeAlignment(int page, bool maleNarrator, std::vector<float> take, Progress onProgress, Done onDone) {
    const std::string pageName = "Page" + std::to_string(page);
    // Read on the loop: the registry is the event thread's.
    const std::string narrationText = EmbededResources::pageText(TextController::pageTextName(pageName, maleNarrator));
    const auto narrationFile = rt::AppFolders::instance().resolve(TextController::narrationUrl(pageName, maleNarrator));
    auto poster = rt::EventLoop::current().poster();
    // The worker can outlive this object, so the job holds a weak life token and its own share of
    // the cancel flag.
    std::weak_ptr<void> life = lifeToken();
    auto cancel = m_cancel;
    auto report = [poster, life, this, onProgress](double share) {
        poster->post([life, this, onProgress, share] {
            // The token is checked first, as m_running may be read only while the object still
            // exists.
            if (!life.expired() && m_running && onProgress) onProgress(share);
        });
    };
    auto finish = [poster, life, this, onDone](Outcome outcome) {
        poster->post([life, this, onDone, outcome = std::move(outcome)]() mutable {
            if (life.expired() || !m_running) return;
            // Cleared before the call, and no member is touched after it, since onDone may drop
            // this object.
            m_running = false;
            onDone(std::move(outcome));
        });
    };
    auto job = [narrationText, narrationFile, take = std::move(take), cancel, report, finish] {
        std::string fault;
        auto text = JSONTextParser::parseBytes(narrationText, &fault);
        if (!text) return finish({{}, {}, "the page's own text cannot be read (" + fault + ")"});
        rt::DecodedAudio narration(1);
        fault = rt::Mp3Decoder::decode(narrationFile, narration, {}, cancel.get());
        // Checked before the fault, so that a decode broken off by the cancel isn't reported as an
        // unreadable narration.
        if (cancel->load()) return;
        if (!fault.empty()) return finish({{}, {}, "the page's narration cannot be read (" + fault + ")"});
        report(DECODED);
        int shownPercent = static_cast<int>(DECODED * 100);
        const auto aligned = RecordingAligner::align(
            narration.mono(), rt::Mixer::SAMPLE_RATE, *text, take, rt::Mixer::SAMPLE_RATE, [&](double done) {
                // Maps the aligner's 0 to 1 onto the middle stretch: done = 0.5 gives 0.1 + 0.8 x
                // 0.5 = 0.5, or 50 percent. A report goes out only when the whole percent changes,
                // which spares the loop needless posts.
                const double share = DECODED + (ALIGNED - DECODED) * done;
                if (const int percent = static_cast<int>(share * 100); percent != shownPercent) {
                    shownPercent = percent;
                    report(share);
                }
                return !cancel->load();
            });
        // A cancelled job ends without an outcome, as nobody is left to receive one.
        if (aligned.cancelled || cancel->load()) return;
        if (!aligned.page) return finish({{}, {}, aligned.fault});
        report(ALIGNED);
        auto encoded = rt::Mp3Encoder::encodeMono(take);
        if (!encoded.fault.empty()) return finish({{}, {}, encoded.fault});
        finish({std::move(encoded.bytes), JSONTextWriter::write(*aligned.page), ""});
    };
    if (!rt::WorkerPool::instance().submit(std::move(job))) {
        m_running = false;
        // Deferred to the loop, so that the constructor has returned before onDone runs.
        rt::EventLoop::current().callLater(rt::ms(0), [onDone] { onDone({{}, {}, "no worker could run the alignment"}); }, this);
    }
}

TakeAlignment::~TakeAlignment() {
    m_running = false;
    // Doesn't wait for the worker, which sees the flag at its next check and gives up.
    m_cancel->store(true);
}
