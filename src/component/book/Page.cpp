/*
 * Builds one page of the book on the screen, runs its play and takes it down again. setPageVO()
 * only stores the page; a later build() clears the old one, lays out the cloud and the text, adds
 * the scene and then the background, and sets up taps, drags and the microphone. m_shown is the
 * page that stands built: object() looks names up in its scene, so taps and drags need it set.
 * What belongs to the first showing hangs on the page's objectsWereCorrected flag, which
 * sceneStep() reads and backgroundStep() sets last.
 */
#include "component/book/Page.h"
#include <cmath>
#include <utility>
#include "Config.h"
#include "component/book/Book.h"
#include "component/book/PageHints.h"
#include "controller/AnimationController.h"
#include "controller/MicrophoneController.h"
#include "controller/PlayModeController.h"
#include "enum/BookPlayMode.h"
#include "controls/PullImage.h"
#include "enum/EmbededResources.h"
#include "event/InterectivePageEvent.h"
#include "event/MicrophoneEvent.h"
#include "kar/controllers/TextController.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/RasterPrefetch.h"
#include "runtime/display/Stage.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"
#include "runtime/ui/Tween.h"

namespace {

// Runs fn when the object is on a stage: now, or when it gets there.
void whenOnStage(const rt::DisplayObjectPtr& object, const rt::Receiver* owner, std::function<void()> fn) {
    if (object->stage()) return fn();
    // The id is known only after addEventListener returns, yet the listener needs it to remove
    // itself, so both share it through a pointer. The object is held weakly, or its own listener
    // would keep it alive.
    auto id = std::make_shared<rt::ListenerId>(0);
    std::weak_ptr<rt::DisplayObject> weak = object;
    *id = object->addEventListener(
        rt::DisplayEvent::ADDED_TO_STAGE,
        [weak, id, fn](rt::Event&) {
            // Removed before fn runs, so fn runs once even if the object leaves the stage and
            // comes back.
            if (auto o = weak.lock()) o->removeEventListener(*id);
            fn();
        },
        owner);
}

bool isPage(const PageVO& page, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (page.name() == n) return true;
    return false;
}

} // namespace

// The smaller of the two scales decides, so the whole frame fits and the spare room is split in
// two bars. A 1280 x 800 frame in 1280 x 720 has scales 1 and 0.9: the box is 1152 x 720 at x =
// 64, y = 0.
rt::Bounds Page::containRect(double W, double H, double fw, double fh) {
    const double sx = W / fw, sy = H / fh;
    rt::Bounds r;
    if (sy > sx) {
        r.width = W;
        r.height = fh * sx;
        r.x = 0;
        r.y = (H - r.height) / 2;
    } else {
        r.height = H;
        r.width = fw * sy;
        r.x = (W - r.width) / 2;
        r.y = 0;
    }
    return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.width), std::trunc(r.height)};
}

// The larger scale decides here, so no strip of the screen stays bare and the overhang is split
// between both sides. A 1280 x 800 picture on 1280 x 720 keeps its size and gets y = -40.
rt::Bounds Page::coverRect(double W, double H, double bw, double bh) {
    const double bx = W / bw, by = H / bh;
    rt::Bounds r;
    if (by > bx) {
        r.height = H;
        r.width = bw * by;
        r.x = -(r.width - W) / 2;
        r.y = 0;
    } else {
        r.width = W;
        r.height = bh * bx;
        r.x = 0;
        r.y = -(r.height - H) / 2;
    }
    return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.width), std::trunc(r.height)};
}

// The hint layer is made here and not in createChildren(), because PageHints takes it in its
// constructor; it joins the display list later.
Page::Page() {
    setName("page");
    // Over the scene, under the cloud; the sparkles never take a tap.
    m_hintLayer = std::make_shared<rt::Group>();
    m_hintLayer->setName("hints");
    m_hintLayer->setIncludeInLayout(false);
    m_hintLayer->setMouseEnabled(false);
    m_hintLayer->setMouseChildren(false);
    m_hints = std::make_unique<PageHints>(m_hintLayer);
}

// A running tween keeps itself alive until it ends; killed here, none
// outlives the page or moves a piece of a page that is gone.
Page::~Page() { stopSlides(); }

// Each record gives up its tween before the kill, so sceneMoving() cannot find a dead slide in it.
void Page::stopSlides() {
    stopCloudSlides();
    for (auto& d : m_drags)
        if (d.slideBack) std::exchange(d.slideBack, nullptr)->kill();
}

// The pull tab moves only the cloud and the text: a pig sliding home goes on.
void Page::stopCloudSlides() {
    for (auto& t : m_cloudSlides) t->kill();
    m_cloudSlides.clear();
}

// The box depends on the application's size and the frame (doubled for HD), not on where the scene
// stands, so prepare() and sceneStep() may both call it. It is returned because correctWolf()
// needs the bars' size.
rt::Bounds Page::fitScene(PageVO& page) {
    const Config& config = Config::instance();
    const bool hd = Book::instance().isHD();
    const rt::Bounds r = containRect(config.applicationWidth(), config.applicationHeight(), hd ? 2560 : 1280, hd ? 1600 : 800);
    auto scene = page.scene();
    scene->setPosition(r.x, r.y);
    scene->setWidth(r.width);
    scene->setHeight(r.height);
    return r;
}

void Page::fitBackground(PageVO& page) {
    auto bg = page.background();
    // An empty background (art not made yet) has no size to fit.
    if (bg->nominalWidth() <= 0 || bg->nominalHeight() <= 0) return;
    const Config& config = Config::instance();
    const rt::Bounds r = coverRect(config.applicationWidth(), config.applicationHeight(), bg->nominalWidth(), bg->nominalHeight());
    bg->setPosition(r.x, r.y);
    bg->setWidth(r.width);
    bg->setHeight(r.height);
}

// Fits the pictures but leaves objectsWereCorrected unset, so the first showing still moves the
// wolf and saves the pigs' places.
void Page::prepare(const std::shared_ptr<PageVO>& page) {
    if (!page || !page->scene() || !page->background()) return;
    if (!page->objectsWereCorrected()) {
        fitScene(*page);
        fitBackground(*page);
    }
    // Drawn through a bitmap of its own (build() draws it so): one made ahead is kept.
    page->background()->setCacheAsBitmap(true);
    rt::RasterPrefetch::instance().prefetch(*page->background());
    rt::RasterPrefetch::instance().prefetch(*page->scene());
}

void Page::drawAhead(const std::shared_ptr<PageVO>& page) {
    if (!page || !page->scene() || !page->background() || !stage() || !m_background) return;
    // The pictures are not in their groups yet, so the matrices of the groups that will hold them
    // stand for their place on the screen.
    stage()->drawAhead(page->background(), m_background->globalMatrix());
    stage()->drawAhead(page->scene(), m_content->globalMatrix());
    // Its cloud and tab on the worker, as setupText() will size them.
    const bool fullText = !PlayModeController::instance().isTwoRowText();
    // Before layout has given this page a size, the stage's size serves, as in setupText(). The
    // 0.85 must match the factor there, or the cloud is made ahead at a size that is not shown.
    const double w = width() > 0 ? width() : stage()->stageWidth(), h = height() > 0 ? height() : stage()->stageHeight();
    PullImage::prefetch(fullText ? EmbededResources::largeCloudBitmap() : page->twoLineCloudImage(), fullText, 0.85 * w,
                        0.85 * h, h);
}

void Page::createChildren() {
    m_background = std::make_shared<rt::Group>();
    m_background->setName("background");
    // The cover-fitted background overhangs the screen; measured, it would
    // widen the page past the screen and carry the cloud off its edge.
    m_background->setIncludeInLayout(false);
    m_content = std::make_shared<rt::Group>();
    m_content->setName("content");
    m_textBackContainer = std::make_shared<rt::Group>();
    m_textBackContainer->setName("textBackContainer");
    m_textSection = std::make_shared<rt::Group>();
    m_textSection->setName("textSection");
    m_textContainerAlign = std::make_shared<rt::Group>();
    m_textContainerAlign->setName("textContainerAlign");
    m_tlayout = std::make_shared<rt::HorizontalLayout>();
    m_tlayout->setHorizontalAlign("center");
    m_textContainerAlign->setLayout(m_tlayout);
    m_textSection->addChild(m_textContainerAlign);
    m_cloud = std::make_shared<PullImage>();
    // The order of adding is the stacking order, from the background at the bottom to the text on
    // top.
    addChild(m_background);
    addChild(m_content);
    addChild(m_hintLayer);
    addChild(m_textBackContainer);
    addChild(m_textSection);
    // One cloud serves every page, so this listener is added once and clearPage() leaves it alone.
    m_cloud->pullArea()->addEventListener(Config::instance().touchEventType(), this, &Page::handler_onPullTap);
}

void Page::setPageVO(std::shared_ptr<PageVO> page) {
    m_pageVO = std::move(page);
    // build() reads m_pageVO when it runs, so if the page is set twice before the update, the
    // later one is shown. A null page makes build() return with the old page still up.
    callLater([this] { build(); });
}

// Null when no page is built or the scene has no such child; the callers test for it, since art
// may be missing.
rt::TimelineClipPtr Page::object(const std::string& name) const {
    return m_shown && m_shown->scene() ? m_shown->scene()->childClip(name) : nullptr;
}

// A name enters m_tappable only together with a listener on its object, so missing art is never
// offered as a hint.
void Page::subscribeTap(const std::string& name) {
    if (auto o = object(name)) {
        o->addEventListener(Config::instance().touchEventType(), this, &Page::handler_onObjectTap);
        m_tappable.insert(name);
    }
}

// Finds the object through m_shown, so it must run before clearPage() lets that go. The name is
// erased even if the object is not found.
void Page::unsubscribeTap(const std::string& name) {
    if (auto o = object(name)) o->removeEventListener(Config::instance().touchEventType(), this, &Page::handler_onObjectTap);
    m_tappable.erase(name);
}

void Page::build() {
    if (!m_pageVO) return;
    // Must come before m_shown changes: clearPage() removes the listeners and pictures of the page
    // m_shown still points to.
    if (m_shown) clearPage();
    m_shown = m_pageVO;
    PageVO& page = *m_shown;
    const bool autoplay = PlayModeController::instance().isAutoplay();
    page.background()->setCacheAsBitmap(true);
    setupText();
    // The scene goes in before the background. With this page on a stage both steps run at once,
    // and backgroundStep() sets the flag by which sceneStep() knows a first showing; the other way
    // round the scene would miss its wolf correction.
    m_content->addChild(page.scene());
    whenOnStage(page.scene(), this, [this] { sceneStep(); });
    m_background->addChild(page.background());
    whenOnStage(page.background(), this, [this] { backgroundStep(); });
    // Built under a loading screen that is not gone yet (after the cover, the
    // view is hidden a while): the rest (the cloud, the text) ahead too.
    if (stage()) stage()->drawAhead(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));

    // Every interactive object is shown again at frame 1, which undoes what hide rules, drops and
    // taps did on an earlier showing.
    for (const auto& name : page.interactiveObjects()) {
        auto o = object(name);
        if (!o) continue; // art not made yet
        o->setVisible(true);
        o->gotoAndStop(1);
        subscribeTap(name);
    }
    // tapObject() pairs sounds with objects by index, so a sound is added for each path, even one
    // that fails to load; skipping it would shift those after it.
    for (const auto& path : page.interactiveSounds()) {
        auto sound = std::make_shared<rt::Sound>();
        sound->load("app:/assets/sound/" + path); // a failed load stays silent
        m_sounds.push_back(sound);
    }
    if (page.name() == "Page5")
        if (auto wolf = object("wolf")) wolf->setVisible(!autoplay);
    // In autoplay the taps stay subscribed but tapObject() turns them away; the drag, dependency
    // and microphone set-up below is not done.
    if (autoplay) return;

    // Takes back the subscriptions the loop over all interactive objects has just given.
    for (const auto& name : page.notClickedObjects()) unsubscribeTap(name);
    for (const auto& rule : page.dragAndDropObject()) {
        auto dragged = object(rule.object), target = object(rule.target);
        if (!dragged || !target) continue;
        dragged->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Page::handler_onDragPress);
        // Both homes are in the scene's own coordinates, as x and y are, and the drop test and the
        // slide home use them so. slideBack starts out null.
        m_drags.push_back({dragged, {dragged->x(), dragged->y()}, target, {target->x(), target->y()}});
    }
    m_dependencies = page.dependedClips();
    // clearPage() drops only the listener, not the microphone itself, so going from page 6 to 7
    // leaves it on; the else branch turns it off on a page that does not use it.
    if (isPage(page, {"Page6", "Page7", "Page8"})) {
        if (rt::Microphone::isSupported()) {
            MicrophoneController::instance().addEventListener(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, this,
                                                              &Page::handler_onMicrophoneActivity);
            MicrophoneController::instance().activateMicrophone();
            m_listensToMicrophone = true;
        }
    } else {
        MicrophoneController::instance().diactivateMicrophone();
    }
}

// Needs m_shown set and the children created. The two text modes differ in the cloud's size, where
// the text sits in it and how far it is pulled up.
void Page::setupText() {
    const PageVO& page = *m_shown;
    PlayModeController& modes = PlayModeController::instance();
    const bool fullText = !modes.isTwoRowText();
    const double w = width() > 0 ? width() : (stage() ? stage()->stageWidth() : 0);
    const double h = height() > 0 ? height() : (stage() ? stage()->stageHeight() : 0);
    m_textBackContainer->removeChildren();
    m_textContainerAlign->removeChildren();
    auto picture = fullText ? EmbededResources::largeCloudBitmap() : page.twoLineCloudImage();
    m_cloud->setup(picture, fullText, page.pullImagePoint(), h);
    double cloudX = 0, cloudY = 0;
    // On a 1280 x 800 page the full-text cloud is 1088 x 680 at x = 96, y = 40, with 108.8 of
    // padding on each side of the text.
    if (fullText) {
        m_cloud->setWidth(0.85 * w);
        m_cloud->setHeight(0.85 * h);
        // The row centres the stretched cloud.
        cloudX = (w - 0.85 * w) / 2;
        cloudY = 0.05 * h;
        m_tlayout->setPaddingLeft(0.1 * 0.85 * w);
        m_tlayout->setPaddingRight(0.1 * 0.85 * w);
        // Hidden until the deferred step below has centred the text, or it would be seen jumping
        // into place.
        m_textContainerAlign->setVisible(false);
    } else {
        m_textContainerAlign->setVisible(true);
        m_tlayout->setPaddingLeft(0);
        m_tlayout->setPaddingRight(0);
        const double cw = m_cloud->explicitWidth();
        // Any other alignment leaves the cloud at the left edge, x = 0.
        if (page.textAlign() == "center") cloudX = (w - cw) / 2;
        else if (page.textAlign() == "right") cloudX = w - cw;
    }
    TextController& text = TextController::instance();
    auto container = text.getTextContainer();
    m_textContainerAlign->addChild(container);
    m_textBackContainer->addChild(m_cloud);
    m_cloud->setPosition(std::trunc(cloudX), std::trunc(cloudY));
    // The text row takes the cloud's size and place just below, so the cloud's group is laid out
    // now and not at the next pass.
    m_textBackContainer->validateNow();
    // Over the cloud: its width, and its place on the screen.
    m_textContainerAlign->setWidth(m_cloud->explicitWidth());
    m_textContainerAlign->setPosition(m_cloud->x(), m_cloud->y());
    text.init(page.name());
    const double cloudHeight = m_cloud->explicitHeight();
    if (!fullText) {
        m_tlayout->setPaddingTop(0.17 * cloudHeight);
    } else {
        // The whole text centred in the cloud once it is laid out, shown a pass later.
        std::weak_ptr<rt::Group> weakContainer = container;
        // The text container belongs to the TextController, so it is held weakly and the step is
        // dropped if it has gone by then.
        callLater([this, weakContainer, cloudHeight] {
            auto c = weakContainer.lock();
            if (!c) return;
            c->validateNow();
            // Half of the room left over goes above the text: a text 500 high in a cloud of 680
            // starts 90 down.
            m_tlayout->setPaddingTop(std::trunc((cloudHeight - c->getExplicitOrMeasuredHeight()) * 0.5));
            callLater([this] { m_textContainerAlign->setVisible(true); });
        });
    }
    // Less than the whole height, so the lower part stays in reach when the cloud is up: a
    // full-text cloud of 680 goes to -612 and leaves its last 68 below that offset.
    m_hiddenOffset = std::trunc((fullText ? -0.9 : -0.6) * cloudHeight);
    // Set before the flag is read, so a full-text page always opens with its cloud down, while a
    // two-row page follows the flag as it stands.
    if (fullText) modes.setIsCloudShowed(true);
    slideCloud(modes.isCloudShowed());
}

// The text and the cloud live in two groups, so both slide to the same y in the same time and the
// words stay on the cloud.
void Page::slideCloud(bool shown) {
    if (shown) m_cloud->showCloud();
    else m_cloud->hideCloud();
    // A slide still running would go on writing the same y as the new one.
    stopCloudSlides();
    const double y = shown ? 0 : m_hiddenOffset;
    m_cloudSlides.push_back(rt::Tween::to(m_textSection, CLOUD_SLIDE_SECONDS, {.y = y}));
    m_cloudSlides.push_back(rt::Tween::to(m_textBackContainer, CLOUD_SLIDE_SECONDS, {.y = y}));
}

// The wanted state comes from the play mode's flag and not from the cloud's y, which lies between
// its ends during a slide.
void Page::handler_onPullTap(rt::MouseEvent&) { slideCloud(!PlayModeController::instance().isCloudShowed()); }

// On a first showing this fits the scene and moves the wolf. Later the fit still holds, and only
// the pigs of "Page5" are put back, as they may have been dragged away.
void Page::sceneStep() {
    if (!m_shown) return;
    PageVO& page = *m_shown;
    auto scene = page.scene();
    auto& pigs = AnimationController::instance().pigsOn5Scene();
    if (page.objectsWereCorrected()) {
        if (page.name() != "Page5") return;
        const char* names[] = {"pig1", "pig2", "pig3"};
        // The saved places are in the order of these names; the size test covers a list with fewer
        // than three.
        for (size_t i = 0; i < 3 && i < pigs.size(); ++i)
            if (auto pig = object(names[i])) {
                pig->setVisible(true);
                pig->setPosition(pigs[i].x, pigs[i].y);
            }
        return;
    }
    const rt::Bounds r = fitScene(page);
    const auto& objects = page.interactiveObjects();
    if (std::find(objects.begin(), objects.end(), "wolf") != objects.end())
        if (auto wolf = object("wolf")) correctWolf(*wolf, r);
}

// Adds to the wolf's present place, so a second call on the same fit would move him again;
// sceneStep() calls it only while the page is uncorrected.
void Page::correctWolf(rt::DisplayObject& wolf, const rt::Bounds& fitted) {
    const Config& config = Config::instance();
    const double W = config.applicationWidth(), H = config.applicationHeight();
    const bool hd = Book::instance().isHD();
    const double fw = hd ? 2560 : 1280, fh = hd ? 1600 : 800;
    const double sx = W / fw, sy = H / fh;
    // Turns the bars from screen units into the scene's. A side bar exists only when sy set the
    // scale, and a top bar only when sx did, hence the crossed divisors. For 1280 x 720, not HD, x
    // = 64 gives dx = -71 and dy = 0.
    const double dx = std::trunc(-fitted.x / sy), dy = std::trunc(fitted.y / sx);
    // The platform's screen resolution is the application's size on the desktop.
    const double rx = W, ry = H;
    // In the same case the wolf moves by -71 - 25.2 = -96.2 in x and by 15 in y.
    wolf.setX(wolf.x() + dx - 3.5 * ry / 100);
    wolf.setY(wolf.y() + (hd ? dy + 2 * rx / 100 : dy + 15));
}

void Page::backgroundStep() {
    if (!m_shown) return;
    PageVO& page = *m_shown;
    const bool first = !page.objectsWereCorrected();
    if (first) {
        fitBackground(page);
        if (page.name() == "Page5") {
            // Appends to a list that outlives this page, so it must run on the first showing only,
            // before the child can drag a pig.
            auto& pigs = AnimationController::instance().pigsOn5Scene();
            for (const char* name : {"pig1", "pig2", "pig3"})
                if (auto pig = object(name)) pigs.push_back({pig->x(), pig->y()});
        }
    }
    InterectivePageEvent completed(InterectivePageEvent::PAGE_COMPLETED);
    dispatchEvent(completed);
    // The flag is set after the event, so listeners still see a first showing. One of them may
    // have taken the page down, so m_shown is tested again.
    if (first && m_shown) m_shown->setObjectsWereCorrected(true);
}

// The event carries the object and not its name, so the set is searched. The loop returns right
// after the tap, because tapObject() may erase the very name it stands on.
void Page::handler_onObjectTap(rt::MouseEvent& e) {
    // A copy of the name: a one-tap object leaves the tappable set during its tap.
    for (const auto& name : m_tappable)
        if (auto o = object(name); o && o.get() == e.currentTarget()) return tapObject(std::string(name));
}

void Page::tapObject(const std::string& name) {
    if (!m_shown || PlayModeController::instance().isAutoplay()) return;
    auto tapped = object(name);
    // A tap during a running segment is ignored, so it neither restarts the clip nor plays the
    // sound twice.
    if (!tapped || tapped->isPlaying()) return;
    PageVO& page = *m_shown;
    const auto& objects = page.interactiveObjects();
    // m_tappable is not asked here: the microphone also comes this way, so the wolf can be blown
    // at even when he takes no taps.
    if (std::find(objects.begin(), objects.end(), name) == objects.end()) return;
    m_tapped.insert(name);
    m_hints->tapped();
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] == name && i < m_sounds.size())
            if (auto channel = m_sounds[i]->play()) m_channels.push_back(channel);
    bool matched = false;
    // Several rules may match one tap. A rule that names the tapped object as the other one starts
    // it at the rule's frame in place of frame 1; without a matching rule it plays from frame 1
    // below.
    for (const auto& d : m_dependencies) {
        if (d.tapped != name) continue;
        matched = true;
        if (auto other = object(d.other)) other->gotoAndPlay(d.startFrame);
        if (d.other != name) tapped->gotoAndPlay(1);
    }
    if (!matched) tapped->gotoAndPlay(1);
    for (const auto& rule : page.hiddenObjects())
        if (rule.tapped == name)
            if (auto hidden = object(rule.hidden)) hidden->setVisible(false);
    const auto& once = page.onePLayedObjects();
    if (std::find(once.begin(), once.end(), name) != once.end() && m_tappable.count(name)) unsubscribeTap(name);
    // Runs last, so a toggle overrides the play started above: state "0" plays from frame 2 and
    // becomes "1", state "1" stops at frame 1 and becomes "0". The rules are changed in a copy and
    // handed back to the page.
    auto toggles = page.toggleIntercticeObjects();
    bool toggled = false;
    for (auto& t : toggles) {
        if (t.object != name) continue;
        toggled = true;
        if (t.state == "0") {
            tapped->gotoAndPlay(2);
            t.state = "1";
        } else {
            tapped->gotoAndStop(1);
            t.state = "0";
        }
    }
    if (toggled) page.setToggleIntercticeObjects(std::move(toggles));
}

void Page::handler_onMicrophoneActivity(rt::Event& e) {
    // An activity of 50 does nothing and 51 counts as a blow. A long blow does not restart the
    // wolf, as tapObject() ignores him while he plays.
    if (auto* mic = dynamic_cast<MicrophoneEvent*>(&e); mic && mic->activity() > BLOW_ACTIVITY) tapObject("wolf");
}

void Page::handler_onDragPress(rt::MouseEvent& e) {
    if (PlayModeController::instance().isAutoplay()) return;
    for (size_t i = 0; i < m_drags.size(); ++i) {
        if (m_drags[i].object.get() != e.currentTarget()) continue;
        // Kept as an index into m_drags, which stays unchanged until clearPage() empties it and
        // sets this back to -1.
        m_dragged = static_cast<int>(i);
        m_dragging = true;
        m_dragMoved = false;
        m_pressPoint = e.stagePoint();
        m_hints->tapped();
        // Caught on its way home: the finger has it now.
        if (m_drags[i].slideBack) std::exchange(m_drags[i].slideBack, nullptr)->kill();
        m_drags[i].object->play();
        // The stage is listened to because the pointer can leave the pig. The listeners stay on
        // after the release until clearPage(), and the flag keeps a second press from adding them
        // again.
        if (stage() && !m_listensToStage) {
            stage()->addEventListener(rt::MouseEvent::STAGE_MOUSE_MOVE, this, &Page::handler_onStageMove);
            stage()->addEventListener(rt::MouseEvent::STAGE_MOUSE_UP, this, &Page::handler_onStageUp);
            m_listensToStage = true;
        }
        return;
    }
}

void Page::handler_onStageMove(rt::MouseEvent& e) {
    if (!m_dragging || m_dragged < 0 || !m_shown) return;
    if (!m_dragMoved) {
        const rt::Point at = e.stagePoint();
        // On a stage 1280 wide the pig stays put for the first 12.8 units. Once past that,
        // m_dragMoved holds until the next press, so moving back does not stop the drag.
        const double limit = DRAG_START_FRACTION * (stage() ? stage()->stageWidth() : 0);
        if (std::hypot(at.x - m_pressPoint.x, at.y - m_pressPoint.y) <= limit) return;
        m_dragMoved = true;
    }
    auto& o = m_drags[m_dragged].object;
    // The scene is scaled and shifted, so the point is taken into its coordinates; half the pig's
    // size then puts his middle under the finger.
    const rt::Point p = m_shown->scene()->globalToLocal(e.stagePoint());
    o->setPosition(p.x - o->width() / 2, p.y - o->height() / 2);
}

void Page::handler_onStageUp(rt::MouseEvent& e) {
    if (!m_dragging || m_dragged < 0 || !m_shown) return;
    m_dragging = false;
    DragRecord& d = m_drags[m_dragged];
    m_dragged = -1;
    const rt::Point p = m_shown->scene()->globalToLocal(e.stagePoint());
    const double tx = d.targetHome.x, ty = d.targetHome.y;
    // The finger must be inside the target's box, not the pig, and the edges do not count. For a
    // target at (100, 200) sized 50 x 40, (120, 210) is a hit and (100, 210) is not.
    if (m_dragMoved && p.x > tx && p.y > ty && p.x < tx + d.target->width() && p.y < ty + d.target->height()) {
        d.object->setVisible(false);
        d.target->play();
        return;
    }
    d.object->gotoAndStop(1);
    // A plain tap leaves the pig at home and needs no slide; one caught on his way back and let go
    // slides on from there.
    if (d.object->x() != d.home.x || d.object->y() != d.home.y)
        d.slideBack = rt::Tween::to(d.object, DRAG_BACK_SECONDS, {.x = d.home.x, .y = d.home.y});
}

void Page::startHints() {
    // Hints run in this one mode only; in the others tapped() finds no count running and does
    // nothing.
    if (!m_shown || PlayModeController::instance().playMode() != BookPlayMode::LISTEN_AND_PLAY) return;
    m_hints->start({[this] { return untappedObjects(); }, [this] { return sceneMoving(); }});
}

std::vector<rt::DisplayObjectPtr> Page::untappedObjects() const {
    std::vector<rt::DisplayObjectPtr> out;
    // A pig dropped into a house is invisible and so gets no hint, though he may never have been
    // tapped.
    for (const auto& name : m_tappable)
        if (auto o = object(name); o && o->visible() && o->stage() && !m_tapped.count(name)) out.push_back(o);
    return out;
}

bool Page::sceneMoving() const {
    if (m_dragging) return true;
    for (const auto& d : m_drags)
        if (d.slideBack && d.slideBack->isActive()) return true;
    if (!m_shown) return false;
    for (const auto& name : m_shown->interactiveObjects())
        if (auto o = object(name); o && o->isPlaying()) return true;
    return false;
}

// May be called with no page built; then only the slides, the hints and the tapped names are
// cleared. Otherwise m_shown goes last, because object() needs it to find what must be
// unsubscribed.
void Page::clearPage() {
    stopSlides();
    m_hints->stop();
    m_tapped.clear();
    if (!m_shown) return;
    // Goes over a copy, because unsubscribeTap() erases from m_tappable.
    for (const auto& name : std::set<std::string>(m_tappable)) {
        auto o = object(name);
        unsubscribeTap(name);
        if (o) o->stop();
    }
    for (const auto& d : m_drags) d.object->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Page::handler_onDragPress);
    if (m_listensToStage && stage()) {
        stage()->removeEventListener(rt::MouseEvent::STAGE_MOUSE_MOVE, this, &Page::handler_onStageMove);
        stage()->removeEventListener(rt::MouseEvent::STAGE_MOUSE_UP, this, &Page::handler_onStageUp);
    }
    m_listensToStage = false;
    m_dragging = false;
    m_dragged = -1;
    // The playing channels are stopped before the sounds they come from are closed.
    for (auto& c : m_channels) c->stop();
    m_channels.clear();
    for (auto& s : m_sounds) s->close();
    m_sounds.clear();
    m_dependencies.clear();
    m_drags.clear();
    m_shown->background()->removeFromParent();
    m_shown->scene()->removeFromParent();
    if (m_listensToMicrophone)
        MicrophoneController::instance().removeEventListener(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, this,
                                                             &Page::handler_onMicrophoneActivity);
    m_listensToMicrophone = false;
    m_shown.reset();
}
