// From the first captured sample of a blow to the frame that draws the wolf
// blowing, on pages 6, 7 and 8 in "Listen and play": the app on an offscreen
// stage, its microphone on SDL's own capture path (the disk driver "records"
// a file of silence and noise bursts at the pace of a real device, one
// buffer of SdlCaptureDevice::blockSamples() per callback), the batch posted
// to the event loop, MicrophoneEvent, the page's tap on the wolf, and the
// frame drawn after that turn as the desktop loop draws it. The loop runs on
// the wall clock here, as the desktop one does.
//
// A real device hands a buffer over when it is full, so the blow's first
// sample was heard (buffer length - its index) samples before the callback;
// that wait is counted. Printed per blow, split, and as median and worst.
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include "AndroidExtension/AndroidExtension.h"
#include "DeploymentSettings.h"
#include "Mosberin.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "controller/MicrophoneController.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/BookPlayMode.h"
#include "enum/ViewEnum.h"
#include "event/MicrophoneEvent.h"
#include "support/Percentile.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/sdl/SdlCaptureDevice.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/Mixer.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/native/ScriptedNativeSide.h"
#include "views/NextPageView.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int RATE = rt::Microphone::RATE_HZ;
// Blows come a second after the wolf's blowing ends (his first stop frame,
// at 24 frames a second), so every blow finds him still.
constexpr double LEAD_S = 2.0, BLOW_S = 0.4, REST_S = 1.0;
constexpr int BLOWS_PER_PAGE = 3;

// Silence, then bursts of loud noise: what the disk driver plays into the capture.
void writeBlows(const fs::path& path, double period) {
    std::vector<float> samples(static_cast<size_t>((LEAD_S + period * BLOWS_PER_PAGE) * RATE), 0.0f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.9f, 0.9f);
    for (int b = 0; b < BLOWS_PER_PAGE; ++b) {
        const auto from = static_cast<size_t>((LEAD_S + period * b) * RATE);
        for (size_t i = 0; i < static_cast<size_t>(BLOW_S * RATE); ++i) {
            float v = noise(random);
            samples[from + i] = v == 0.0f ? 0.5f : v; // the first non-zero sample marks the blow
        }
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
}

// The SDL capture device, noting when a buffer brings the first sample of a blow.
struct Onset {
    Clock::time_point callback;
    size_t index, length;
};
class TimedCapture : public rt::CaptureDevice {
public:
    bool available() override { return m_device.available(); }
    bool start(int rate, SampleHandler onSamples) override {
        m_inBlow = false;
        return m_device.start(rate, [this, onSamples](const float* s, size_t n) {
            const auto now = Clock::now();
            for (size_t i = 0; i < n; ++i) {
                const bool loud = s[i] != 0.0f;
                if (loud && !m_inBlow) {
                    std::lock_guard lock(mutex);
                    onsets.push_back({now, i, n});
                }
                // A blow ends after a tenth of a second of silence.
                if (loud) m_quiet = 0, m_inBlow = true;
                else if (m_inBlow && ++m_quiet > static_cast<size_t>(RATE / 10)) m_inBlow = false;
            }
            onSamples(s, n);
        });
    }
    void stop() override { m_device.stop(); }
    std::string name() const override { return m_device.name(); }

    std::mutex mutex;
    std::vector<Onset> onsets;

private:
    rt::SdlCaptureDevice m_device;
    bool m_inBlow = false;
    size_t m_quiet = 0;
};

// In ms from the blow's first sample: its wait in the buffer until the
// callback; from the callback to the tap (the further buffers the measure
// needs before the level passes 50, and the hand-off to the event loop); from
// the tap to the end of the turn whose tick moved the wolf on into his segment
// (the wait for that tick, and whatever turns and frames came between); and
// that frame's drawing. The four add up to "moving". "first" is the first
// frame drawn after the tap, moving or not.
struct Blow {
    int page;
    double buffer, callbackToTap, tapToTick = 0, movingDraw = 0, firstDraw = 0, moving = 0;
    Clock::time_point tap, ticked;
};

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    char pattern[] = "/tmp/tandrel-miclat-XXXXXX";
    const fs::path storage = ::mkdtemp(pattern);
    writeBlows(storage / "blows.raw", 5.5);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", (storage / "blows.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", (storage / "out.raw").c_str(), 1);
    ::unsetenv("SDL_DISKAUDIODELAY"); // the driver's default: one buffer's duration per callback

    rt::AppFolders::instance().setStorageFolder(storage);
    rt::ScriptedNativeSide native;
    native.answer("isHasFocus", true);
    native.installFor(AndroidExtension::EXTENSION_ID);
    DeploymentSettings::instance().reload();

    auto backend = std::make_unique<rt::HeadlessBackend>(1280, 800);
    // The renderer the app would choose here, unless "gl" or "software" is asked for.
    const std::string asked = argc > 1 ? argv[1] : "";
    backend->setRendererChoice(asked == "gl"         ? rt::SdlDisplay::RendererChoice::GL
                               : asked == "software" ? rt::SdlDisplay::RendererChoice::SOFTWARE
                                                     : rt::SdlDisplay::RendererChoice::AUTOMATIC);
    if (!backend->drawFrame()) {
        std::fprintf(stderr, "no offscreen renderer\n");
        return 1;
    }
    rt::Mixer::instance().setDevice(nullptr);
    // The page asks whether there is a microphone when it starts.
    rt::Microphone::instance().setCaptureDevice(std::make_unique<TimedCapture>());
    auto app = std::make_shared<Mosberin>();
    app->start(backend->stagePtr());
    backend->loop().runTurn();
    app->validateNow();
    PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
    PlayModeController::instance().setIsCloudShowed(true);
    ViewController::instance().setView(ViewEnum::PAGE);
    backend->advanceMs(1600);
    auto& view = *ViewController::instance().nextPageView();

    std::vector<Blow> blows;
    int ignored = 0, missed = 0;
    for (int pageNumber = 6; pageNumber <= 8; ++pageNumber) {
        Book::instance().setCurrentPageIndex(pageNumber - 2);
        view.next();
        backend->advanceMs(1300);
        auto wolf = view.page()->pageVO()->scene()->childClip("wolf");
        if (!wolf) {
            std::fprintf(stderr, "page %d has no wolf\n", pageNumber);
            return 1;
        }
        const auto& stops = wolf->stopFrames();
        const double period = (stops.empty() ? wolf->totalFrames() : stops.front()) / 24.0 + REST_S;
        const fs::path blowsFile = storage / ("blows" + std::to_string(pageNumber) + ".raw");
        writeBlows(blowsFile, period);
        ::setenv("SDL_DISKAUDIOFILEIN", blowsFile.c_str(), 1);
        // A fresh capture per page, so its recording starts from the lead-in.
        auto timed = std::make_unique<TimedCapture>();
        TimedCapture* capture = timed.get();
        rt::Microphone::instance().setCaptureDevice(std::move(timed));
        if (!MicrophoneController::instance().microphone().capturing()) {
            std::fprintf(stderr, "page %d does not capture\n", pageNumber);
            return 1;
        }

        std::vector<Clock::time_point> taps;
        const auto listener = MicrophoneController::instance().addEventListener(
            MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, [&](rt::Event& e) {
                // Runs after the page's own handler: a tap has set the wolf playing.
                if (static_cast<MicrophoneEvent&>(e).activity() > 50) taps.push_back(Clock::now());
            });

        // The desktop loop: wait for a post or the next timed call, run the
        // turn, draw when the stage changed.
        const auto end = Clock::now() + std::chrono::duration<double>(LEAD_S + period * BLOWS_PER_PAGE + 0.5);
        auto synced = Clock::now();
        std::uint64_t drawn = backend->stage().revision();
        size_t tapsSeen = 0, onsetsResolved = 0;
        std::optional<Blow> measuring;
        Clock::time_point onsetHeard;
        while (Clock::now() < end) {
            long long waitMs = 20;
            if (auto due = backend->loop().nextDue())
                waitMs = std::clamp<long long>(((*due - backend->loop().now()).count() + 999) / 1000, 0, 20);
            const bool wasPlaying = wolf->isPlaying();
            backend->loop().waitForPosted(std::chrono::milliseconds(waitMs));
            const auto now = Clock::now();
            backend->advance(std::chrono::duration_cast<rt::Duration>(now - synced));
            synced = now;
            const auto turnDone = Clock::now();
            bool drew = false;
            if (backend->stage().revision() != drawn) {
                drawn = backend->stage().revision();
                backend->drawFrame();
                drew = true;
            }
            const auto drawnAt = Clock::now();
            if (taps.size() > tapsSeen) {
                // The first tap after a blow began is that blow's.
                std::lock_guard lock(capture->mutex);
                if (capture->onsets.size() > onsetsResolved) {
                    const Onset& o = capture->onsets.back();
                    onsetsResolved = capture->onsets.size();
                    if (!wasPlaying && wolf->isPlaying() && !measuring) {
                        const double inBuffer = 1000.0 * static_cast<double>(o.length - o.index) / RATE;
                        onsetHeard = o.callback - std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double, std::milli>(inBuffer));
                        measuring = Blow{pageNumber, inBuffer, msBetween(o.callback, taps[tapsSeen])};
                        measuring->tap = taps[tapsSeen];
                    } else {
                        ++ignored;
                    }
                }
                tapsSeen = taps.size();
            }
            if (measuring && drew) {
                if (measuring->firstDraw == 0) measuring->firstDraw = msBetween(onsetHeard, drawnAt);
                // The segment shows once the wolf has moved on from where it stood.
                if (wolf->currentFrame() > 1) {
                    measuring->tapToTick = msBetween(measuring->tap, turnDone);
                    measuring->movingDraw = msBetween(turnDone, drawnAt);
                    measuring->moving = msBetween(onsetHeard, drawnAt);
                    blows.push_back(*measuring);
                    measuring.reset();
                }
            }
        }
        MicrophoneController::instance().removeEventListener(listener);
        std::lock_guard lock(capture->mutex);
        missed += static_cast<int>(capture->onsets.size() - onsetsResolved);
    }

    const int block = rt::SdlCaptureDevice::blockSamples(RATE);
    std::printf("renderer: %s; capture buffer: %d samples at %d Hz = %.1f ms; the level is measured over the last "
                "%zu samples\n",
                backend->rendererName().c_str(), block, RATE, 1000.0 * block / RATE, MicrophoneController::WINDOW_SAMPLES);
    std::printf("ms from the blow's first sample, split:\n");
    std::printf("page  in-buffer  callback->tap  tap->tick  drawing  |  first frame  wolf moving\n");
    std::vector<double> firsts, movings, buffers, detects, ticks, draws;
    for (const Blow& b : blows) {
        std::printf("%4d  %9.1f  %13.1f  %9.1f  %7.1f  |  %11.1f  %11.1f\n", b.page, b.buffer, b.callbackToTap,
                    b.tapToTick, b.movingDraw, b.firstDraw, b.moving);
        firsts.push_back(b.firstDraw);
        movings.push_back(b.moving);
        buffers.push_back(b.buffer);
        detects.push_back(b.callbackToTap);
        ticks.push_back(b.tapToTick);
        draws.push_back(b.movingDraw);
    }
    if (!blows.empty()) {
        std::printf("median%9.1f  %13.1f  %9.1f  %7.1f  |  %11.1f  %11.1f\n", Percentile::of(buffers, 0.5),
                    Percentile::of(detects, 0.5), Percentile::of(ticks, 0.5), Percentile::of(draws, 0.5),
                    Percentile::of(firsts, 0.5), Percentile::of(movings, 0.5));
        std::printf("wolf moving over %zu blows: median %.1f ms, worst %.1f ms (goal: median at most 100 ms)\n",
                    movings.size(), Percentile::of(movings, 0.5), Percentile::of(movings, 1.0));
    }
    std::printf("blows while the wolf played (ignored): %d, blows that tapped nothing: %d\n", ignored, missed);

    rt::Microphone::instance().resetForTests();
    rt::SharedInstances::resetAll();
    app.reset();
    rt::Mixer::instance().resetForTests();
    backend.reset();
    rt::ExtensionContext::uninstallNativeSide(AndroidExtension::EXTENSION_ID);
    fs::remove_all(storage);
    return blows.empty() ? 1 : 0;
}
