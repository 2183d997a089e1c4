#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "runtime/core/CallHandle.h"
#include "runtime/display/Bounds.h"
#include "runtime/display/Color.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class EventLoop;
class Renderer;
class RecordingRenderer;
class Viewport;

// The root of the display tree: it has a logical size (the window's at
// start-up; a window of another size shows it scaled through a Viewport), it
// ticks frames at its frame rate, and it turns pointer and key input into
// events on the objects under the pointer (bubbling) or on the focus (the
// stage itself by default). Input outside the stage (in a window's margins)
// goes to the stage itself, never to an object that reaches out there.
class Stage : public DisplayObjectContainer {
public:
    static constexpr double DEFAULT_FRAME_RATE = 24.0;
    // Fingers are bigger than pixels: a tap this close to a drawn pixel counts.
    static constexpr double TAP_TOLERANCE_PX = 4.0;

    Stage(int width, int height);
    ~Stage() override;

    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    void setSize(int width, int height);

    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps);
    // "low", "medium", "high" or "best". Pictures are rasterised at the size
    // they are drawn and always smoothed, so the setting is kept, not applied.
    const std::string& quality() const { return m_quality; }
    void setQuality(const std::string& q);
    Color background() const { return m_background; }
    void setBackground(Color c) { m_background = c; markChanged(); }

    DisplayObject* focus() const;
    void setFocus(const DisplayObjectPtr& object) { m_focus = object; }

    // Starts ticking frames on the current EventLoop, at exact multiples of the period.
    void startFrames();
    void stopFrames();
    // A still stage sleeps: after a frame in which no clip plays and nothing
    // listens for "enterFrame", no frame is due until a loop turn (a timer,
    // a post, input) leaves something that needs frames; ticking resumes on
    // the next frame boundary, and the frames slept through are counted.
    // Off by default: a virtual-time run ticks every frame, which costs nothing.
    void setSleepsWhenStill(bool on);
    bool sleeping() const { return m_sleeping; }
    // One frame: timeline clips move on, then "enterFrame" goes to every listener.
    void frameTick();
    long long frameCount() const { return m_frameCount; }
    // True while frameTick() runs (clips tell a jump made inside a tick from one between ticks).
    bool inFrameTick() const { return m_inFrameTick; }

    // A whole frame (named apart from DisplayObject::render, which draws a subtree).
    void renderFrame(Renderer& renderer);
    // Draws into a window of the viewport's size, the margins filled with the
    // colours along the stage's facing edges.
    void renderFrame(Renderer& renderer, const Viewport& viewport);
    // The same frame, drawing only where it differs from the last one this
    // stage drew into the renderer's target, when the target still holds
    // that one; whole otherwise (the first frame, a new size or target,
    // anything drawn there since, a window with margins).
    void renderChangedFrame(Renderer& renderer, const Viewport& viewport);
    // Pixels drawn by the last renderChangedFrame(), and the frame's (for measurements and tests).
    double lastDrawnShare() const { return m_lastDrawnShare; }
    // The window rectangles the last frame drew (none for a still one), or
    // nothing when it was drawn whole: all a window needs to show again.
    const std::optional<std::vector<Bounds>>& lastDrawnRects() const { return m_lastDrawnRects; }
    // Counts the frames drawn, so a clip can tell that a frame it jumped to is on the screen.
    std::uint64_t framesDrawn() const { return m_framesDrawn; }

    // Asks that what the first frame showing object will make (its cached
    // bitmaps, textures, the software renderer's scaled copies) be made in
    // the frames before it, a few megabytes a frame, while it is not shown
    // yet (hidden, covered, or not yet on the stage). parentToStage: where
    // it will hang, for an object not on the stage yet; one on the stage is
    // drawn where it is. Forgotten once made and shown, or after
    // AHEAD_FRAMES frames; an object that never came on a stage by then
    // lets its cached bitmaps go.
    void drawAhead(const DisplayObjectPtr& object, std::optional<Matrix> parentToStage = std::nullopt);
    // On the event thread before a frame is drawn: makes up to about `bytes`
    // of what drawAhead() asked for. Waits while pictures are still being
    // rasterised ahead, so it never rasterises them here itself.
    void prepareAhead(Renderer& renderer, const Viewport& viewport, size_t bytes = AHEAD_BYTES_A_FRAME);
    static constexpr size_t AHEAD_BYTES_A_FRAME = size_t{12} << 20;
    static constexpr std::uint64_t AHEAD_FRAMES = 72;
    // Objects whose preparation is asked for and not yet forgotten (for tests).
    size_t drawnAheadCount() const { return m_ahead.size(); }

    // Input in stage pixels.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void keyDown(unsigned keyCode);
    void keyUp(unsigned keyCode);
    DisplayObjectPtr objectAt(double x, double y);
    // The object the pointer went down on (drag sources follow it), or null.
    DisplayObjectPtr pressedObject() const { return m_pressed.lock(); }

    Bounds contentBounds() const override;

private:
    void scheduleFrame();
    // Dispatches the frame below object; true when something there needs the next one.
    bool dispatchFrame(DisplayObject& object);
    bool subtreeNeedsFrames(const DisplayObject& object) const;
    void wakeIfNeeded();
    void resume();

    int m_width, m_height;
    double m_frameRate = DEFAULT_FRAME_RATE;
    std::string m_quality = "high";
    Color m_background = Color::rgb(0xFFFFFF);
    std::weak_ptr<DisplayObject> m_focus;
    std::weak_ptr<DisplayObject> m_pressed;
    bool m_framesRunning = false;
    long long m_frameCount = 0;
    std::uint64_t m_framesDrawn = 0;
    bool m_inFrameTick = false;
    long long m_scheduledFrame = 0;
    long long m_frameBase = 0; // time of frame 0, microseconds
    CallHandle m_nextFrame;
    bool m_sleepsWhenStill = false;
    bool m_sleeping = false;
    std::uint64_t m_wakeHook = 0; // on m_wakeLoop, while it lives
    EventLoop* m_wakeLoop = nullptr;
    std::weak_ptr<void> m_wakeLoopLife;
    // What the last frame drawn by renderChangedFrame() was made of, and
    // where; the spare records the next one (the two swap, keeping their storage).
    std::unique_ptr<RecordingRenderer> m_lastFrame;
    std::unique_ptr<RecordingRenderer> m_spareFrame;
    const Renderer* m_lastFrameTarget = nullptr;
    std::uint64_t m_lastFrameSerial = 0;
    double m_lastDrawnShare = 1;
    std::optional<std::vector<Bounds>> m_lastDrawnRects;
    struct Ahead {
        std::weak_ptr<DisplayObject> object;
        std::optional<Matrix> parentToStage;
        std::uint64_t until = 0; // a count of frames drawn
        bool insidesMade = false; // what its cached bitmaps are drawn from
        bool made = false;
    };
    std::vector<Ahead> m_ahead;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace rt
