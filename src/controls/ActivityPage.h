#pragma once
#include <memory>
#include <string>
#include <vector>
#include "event/ActivityGameEvent.h"
#include "runtime/core/Event.h"
#include "runtime/display/TimelineClip.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Rect.h"

// The base of every activity. The activity screen sizes a fresh page to the
// application, adds it, and later fades it out and disposes of it; the page
// itself only plays its game. Children, bottom to top: a backdrop filling
// the page, contentGroup with the activity's own elements (handed to
// setContent in the subclass's constructor, added in that order when the
// page creates its children), and the back button, so the button always
// lies above the content. The button is placed at 0.03 x the page's width
// from its left and top edges; its click sound is the page's own, on every
// click, while leaving is the screen's work.
//
// The contract a subclass keeps:
// - it starts its game when its creation is complete;
// - it reports a finished game with sendActivityCompleted() and sends the
//   screen nothing else; a disposed page's reports are dropped, so a shared
//   engine that finishes after the child left reaches no screen;
// - refreshActivity() (called once after each award popup) makes it ready
//   for a new game; overrides call the base first;
// - dispose() is called once, after the fade-out and before the page goes;
//   overrides call the base first, then end their timers, listeners and
//   sounds. A page is never shown again after it.
class ActivityPage : public rt::Group {
public:
    ActivityPage();
    ~ActivityPage() override;

    const rt::ImagePtr& btnBack() const { return m_btnBack; }
    const rt::GroupPtr& contentGroup() const { return m_contentGroup; }
    const rt::GroupPtr& backGroup() const { return m_backGroup; }
    const std::shared_ptr<rt::Rect>& backdrop() const { return m_backdrop; }
    bool isDisposed() const { return m_disposed; }

    // The activity's own elements, bottom to top (in its constructor).
    void setContent(std::vector<rt::DisplayObjectPtr> elements);

    virtual void refreshActivity() {}
    // Empties contentGroup and stops the narrator.
    virtual void dispose();

    // Story scenes in an activity are fitted as the book fits them: the
    // scene by the contain rule in the content frame (1280 x 800, or
    // 2560 x 1600 with the HD art), the background by the cover rule against
    // its own size, drawn from a cached bitmap; in whole pixels. Each is
    // fitted once, when it is first added to the display; a clip already
    // on the display is fitted at once.
    void fitSceneWhenAdded(const rt::TimelineClipPtr& scene, const rt::TimelineClipPtr& background);
    static void fitScene(rt::TimelineClip& scene);
    static void fitBackground(rt::TimelineClip& background);

protected:
    // One bubbling "activityCompletedEvent" from the page; nothing once disposed.
    void sendActivityCompleted(const std::string& awardType, const std::string& puzzlePieces = {},
                               ActivityGameEvent::ResultValue resultValue = 0.0);

    void createChildren() override;
    void updateDisplayList(double width, double height) override;

private:
    void handler_onBack(rt::Event& e);
    void fitOnFirstAdd(const rt::TimelineClipPtr& clip, void (*fit)(rt::TimelineClip&));

    std::shared_ptr<rt::Rect> m_backdrop;
    rt::GroupPtr m_contentGroup, m_backGroup;
    rt::ImagePtr m_btnBack;
    std::vector<rt::DisplayObjectPtr> m_content;
    bool m_disposed = false;
};

using ActivityPagePtr = std::shared_ptr<ActivityPage>;
