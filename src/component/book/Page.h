#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "runtime/display/Bounds.h"
#include "runtime/display/Point.h"
#include "runtime/display/TimelineClip.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/HorizontalLayout.h"
#include "vo/PageVO.h"

namespace rt {
class Event;
class MouseEvent;
class Sound;
class SoundChannel;
class Tween;
}
class PageHints;
class PullImage;

// One page of the book inside the page view: the background, the scene with
// its interactive objects and the text cloud. Setting pageVO builds the page
// at the next update: the first showing fits the scene (contain rule) and
// the background (cover rule) to the application, once per run; every
// showing resets the objects to frame 1 and, outside "Autoplay", lets the
// child tap them (sounds, dependency, hide, one-tap, not-clicked and toggle
// rules), drag page 5's pigs home and, on pages 6 to 8, blow at the wolf.
// "interectivePageCompleted" says the background is on the stage. In
// "Listen and play" the objects not yet tapped twinkle when the child has
// tapped nothing for a while (PageHints), from the page view's start.
class Page : public rt::Group {
public:
    static constexpr double CLOUD_SLIDE_SECONDS = 0.4;
    static constexpr double DRAG_BACK_SECONDS = 0.5;
    // How far, as a part of the stage's width, a pressed pig must be moved
    // before it is dragged: a plain tap never drops it into a house.
    static constexpr double DRAG_START_FRACTION = 0.01;
    static constexpr int BLOW_ACTIVITY = 50;

    Page();
    ~Page() override;

    const std::shared_ptr<PageVO>& pageVO() const { return m_pageVO; }
    void setPageVO(std::shared_ptr<PageVO> page);
    // Takes the current page down: taps, sounds, rules, clips, microphone.
    void clearPage();

    // Fits a page not yet fitted and rasterises its pictures off the event
    // thread, so its first frame only draws; the page view calls it when it
    // chooses the page, before the loading screen is up.
    static void prepare(const std::shared_ptr<PageVO>& page);
    // Then, while the loading screen is up, its background's bitmap and the
    // textures and scaled copies of its pictures, where this page will show
    // them (the stage makes them in the frames before it shows them).
    void drawAhead(const std::shared_ptr<PageVO>& page);

    // A tap on an interactive object (also the wolf blown at on pages 6 to 8).
    void tapObject(const std::string& name);
    // The page view started the page: in "Listen and play" the hints count from now.
    void startHints();
    const PageHints& hints() const { return *m_hints; }
    const rt::GroupPtr& hintLayer() const { return m_hintLayer; }

    const std::shared_ptr<PullImage>& cloud() const { return m_cloud; }
    const rt::GroupPtr& textSection() const { return m_textSection; }
    const rt::GroupPtr& textContainerAlign() const { return m_textContainerAlign; }
    const rt::GroupPtr& textBackContainer() const { return m_textBackContainer; }
    // The cloud's y when pulled up.
    double hiddenOffset() const { return m_hiddenOffset; }
    // Names that still take taps.
    const std::set<std::string>& tappable() const { return m_tappable; }
    bool dragging() const { return m_dragging; }

    // The contain rule: the scene's box (x, y, width, height) in a W x H application.
    static rt::Bounds containRect(double W, double H, double frameWidth, double frameHeight);
    // The cover rule for the background.
    static rt::Bounds coverRect(double W, double H, double width, double height);
    // Moves the wolf of a scene just fitted into the box `fitted`, so he stands
    // where the art means him to at any screen shape.
    static void correctWolf(rt::DisplayObject& wolf, const rt::Bounds& fitted);

protected:
    void createChildren() override;

private:
    struct DragRecord {
        rt::TimelineClipPtr object;
        rt::Point home;
        rt::TimelineClipPtr target;
        rt::Point targetHome;
        std::shared_ptr<rt::Tween> slideBack;
    };

    void build();
    void setupText();
    void slideCloud(bool shown);
    void stopSlides();
    void stopCloudSlides();
    static rt::Bounds fitScene(PageVO& page);
    static void fitBackground(PageVO& page);
    void sceneStep();
    void backgroundStep();
    rt::TimelineClipPtr object(const std::string& name) const;
    void subscribeTap(const std::string& name);
    void unsubscribeTap(const std::string& name);
    // The shown objects that take taps and have not been tapped on this showing.
    std::vector<rt::DisplayObjectPtr> untappedObjects() const;
    // Whether an object plays a segment, a pig is dragged or slides home.
    bool sceneMoving() const;

    void handler_onObjectTap(rt::MouseEvent& e);
    void handler_onPullTap(rt::MouseEvent& e);
    void handler_onDragPress(rt::MouseEvent& e);
    void handler_onStageMove(rt::MouseEvent& e);
    void handler_onStageUp(rt::MouseEvent& e);
    void handler_onMicrophoneActivity(rt::Event& e);

    std::shared_ptr<PageVO> m_pageVO;
    std::shared_ptr<PageVO> m_shown; // built and not yet cleared
    rt::GroupPtr m_background, m_content, m_hintLayer, m_textBackContainer, m_textSection, m_textContainerAlign;
    std::shared_ptr<rt::HorizontalLayout> m_rowLayout, m_tlayout;
    std::shared_ptr<PullImage> m_cloud;
    std::vector<std::shared_ptr<rt::Sound>> m_sounds;
    std::vector<std::shared_ptr<rt::SoundChannel>> m_channels;
    std::vector<DependencyRuleVO> m_dependencies;
    std::vector<DragRecord> m_drags;
    std::set<std::string> m_tappable;
    std::set<std::string> m_tapped; // on this showing
    std::unique_ptr<PageHints> m_hints;
    bool m_dragging = false;
    bool m_dragMoved = false; // beyond the start distance since the press
    rt::Point m_pressPoint;
    int m_dragged = -1;
    bool m_listensToMicrophone = false;
    bool m_listensToStage = false;
    double m_hiddenOffset = 0;
    std::vector<std::shared_ptr<rt::Tween>> m_cloudSlides;
};
