/*
 * Builds the common frame of an activity, a backdrop, a content group and a back button, and fits
 * story clips to the application's size. The constructor makes the parts, setContent stores the
 * activity's elements, and createChildren later puts both on the page; updateDisplayList then
 * stretches the layers over it. dispose empties the content and sets m_disposed, after which
 * sendActivityCompleted sends nothing.
 */
#include "controls/ActivityPage.h"
#include "Config.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "controller/NarratorController.h"
#include "controller/SoundEffectController.h"
#include "enum/EmbededResources.h"
#include "runtime/display/DisplayEvent.h"

namespace {
// A calm cream under every activity, the colour of the book's walls.
constexpr unsigned BACKDROP_COLOUR = 0xF6E7C1;
constexpr double BACK_MARGIN = 0.03;
}

ActivityPage::ActivityPage() {
    setName("activityPage");
    m_backdrop = std::make_shared<rt::Rect>(rt::Color::rgb(BACKDROP_COLOUR));
    m_backdrop->setName("backdrop");
    m_contentGroup = std::make_shared<rt::Group>();
    m_contentGroup->setName("contentGroup");
    m_backGroup = std::make_shared<rt::Group>();
    m_backGroup->setName("backGroup");
    m_btnBack = std::make_shared<rt::Image>(EmbededResources::ActivityBack());
    m_btnBack->setName("btnBack");
    m_btnBack->addEventListener(Config::instance().touchEventType(), this, &ActivityPage::handler_onBack);
}

ActivityPage::~ActivityPage() = default;

// Only stores the list. createChildren reads it once, so elements set after that do not appear.
void ActivityPage::setContent(std::vector<rt::DisplayObjectPtr> elements) { m_content = std::move(elements); }

void ActivityPage::createChildren() {
    for (const auto& part : std::initializer_list<rt::UIComponentPtr>{m_backdrop, m_contentGroup, m_backGroup}) {
        // The layers are left out of the group's layout, because updateDisplayList sizes them
        // itself to cover the page.
        part->setIncludeInLayout(false);
        addChild(part);
    }
    for (const auto& element : m_content) m_contentGroup->addChild(element);
    m_backGroup->addChild(m_btnBack);
}

void ActivityPage::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    for (const auto& part : std::initializer_list<rt::UIComponentPtr>{m_backdrop, m_contentGroup, m_backGroup})
        part->setActualSize(width, height);
    // Both offsets come from the width: a page 1280 wide puts the button at 38.4, 38.4 whatever
    // its height.
    m_btnBack->setPosition(BACK_MARGIN * width, BACK_MARGIN * width);
}

void ActivityPage::dispose() {
    // Set first, so a report set off by emptying the content or stopping the narrator is already
    // dropped.
    m_disposed = true;
    m_contentGroup->removeChildren();
    NarratorController::instance().stop();
}

void ActivityPage::sendActivityCompleted(const std::string& awardType, const std::string& puzzlePieces,
                                         ActivityGameEvent::ResultValue resultValue) {
    if (m_disposed) return;
    ActivityGameEvent e(ActivityGameEvent::ACTIVITY_COMPLETED);
    e.awardType = awardType;
    e.puzzlePieces = puzzlePieces;
    e.resultValue = std::move(resultValue);
    dispatchEvent(e);
}

void ActivityPage::handler_onBack(rt::Event&) { SoundEffectController::instance().playClick(); }

void ActivityPage::fitScene(rt::TimelineClip& scene) {
    const Config& config = Config::instance();
    // With the 1280 x 800 frame and an application of 1920 x 1080, the contain rule takes the
    // smaller scale, 1.35, and the scene becomes 1728 x 1080.
    const bool hd = Book::instance().isHD();
    const rt::Bounds r = Page::containRect(config.applicationWidth(), config.applicationHeight(), hd ? 2560 : 1280,
                                           hd ? 1600 : 800);
    scene.setPosition(r.x, r.y);
    scene.setWidth(r.width);
    scene.setHeight(r.height);
}

void ActivityPage::fitBackground(rt::TimelineClip& background) {
    // An empty clip (art not made) has no size to fit.
    if (background.nominalWidth() <= 0 || background.nominalHeight() <= 0) return;
    const Config& config = Config::instance();
    // The cover rule takes the larger scale: art of 1280 x 800 in 1920 x 1080 grows by 1.5 to 1920
    // x 1200, and 120 pixels of height fall outside.
    const rt::Bounds r = Page::coverRect(config.applicationWidth(), config.applicationHeight(),
                                         background.nominalWidth(), background.nominalHeight());
    background.setPosition(r.x, r.y);
    background.setWidth(r.width);
    background.setHeight(r.height);
    background.setCacheAsBitmap(true);
}

void ActivityPage::fitSceneWhenAdded(const rt::TimelineClipPtr& scene, const rt::TimelineClipPtr& background) {
    if (scene) fitOnFirstAdd(scene, &ActivityPage::fitScene);
    if (background) fitOnFirstAdd(background, &ActivityPage::fitBackground);
}

void ActivityPage::fitOnFirstAdd(const rt::TimelineClipPtr& clip, void (*fit)(rt::TimelineClip&)) {
    if (clip->parent()) {
        fit(*clip);
        return;
    }
    // The id is shared because it is known only after addEventListener returns, when the lambda
    // already has its copy. The clip is held weakly, since it holds the listener and a strong
    // pointer back would keep both alive.
    auto id = std::make_shared<rt::ListenerId>(0);
    std::weak_ptr<rt::TimelineClip> weak = clip;
    *id = clip->addEventListener(
        rt::DisplayEvent::ADDED,
        [weak, id, fit](rt::Event& e) {
            auto c = weak.lock();
            // "added" bubbles: the clip's own children being added are not the clip.
            if (!c || e.target() != c.get()) return;
            c->removeEventListener(*id);
            fit(*c);
        },
        this);
}
