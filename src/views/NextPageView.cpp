/*
 * Shows the book's pages one after another, with reading, animation, turning and pausing. A page
 * object is handed over first; once on the stage the view gives it to m_page, waits for
 * PAGE_COMPLETED, fades the loading screen away and starts the page for the current play mode. A
 * turn runs the same path again behind the loading screen, and in autoplay the end of the reading
 * triggers the next turn. Much of this happens in delayed callbacks, so m_turnsEnabled, leaving()
 * and the two cancellable calls m_autoTurn and m_turnPause keep turns from overlapping or running
 * on after the view has left.
 */
#include "views/NextPageView.h"
#include "Config.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "controller/AndroidExtensionController.h"
#include "controller/AnimationController.h"
#include "controller/BookmarkController.h"
#include "controller/FlurryController.h"
#include "controller/PlayModeController.h"
#include "controller/SettingController.h"
#include "controller/SoundEffectController.h"
#include "controller/ViewController.h"
#include "enum/EmbededResources.h"
#include "enum/ViewEnum.h"
#include "kar/controllers/TextController.h"
#include "kar/events/TextControllerEvent.h"
#include "event/InterectivePageEvent.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Fade.h"
#include "vo/ApplicationVO.h"

namespace {

rt::ImagePtr button(const char* name, rt::PictureSourcePtr picture) {
    auto b = std::make_shared<rt::Image>(std::move(picture));
    b->setName(name);
    b->setScaleMode(rt::Image::LETTERBOX);
    return b;
}

// Asked at the moment of use, since delayed callbacks may run after the mode was set anew.
bool autoplay() { return PlayModeController::instance().isAutoplay(); }

} // namespace

NextPageView::NextPageView() {
    setName("pageView");
    addEventListener(rt::DisplayEvent::ADDED_TO_STAGE, this, &NextPageView::handler_onAddedToStage);
    addEventListener(rt::DisplayEvent::REMOVED_FROM_STAGE, this, &NextPageView::handler_onRemovedFromStage);
    auto& app = rt::NativeApplication::instance();
    // These listeners are in place before createChildren has run, so their handlers can be called
    // while the page and buttons are still null.
    app.addEventListener(rt::NativeApplication::DEACTIVATE, this, &NextPageView::handler_onDeactivate);
    app.addEventListener(rt::NativeApplication::ACTIVATE, this, &NextPageView::handler_onActivate);
}

NextPageView::~NextPageView() {
    // handler_onRemovedFromStage sets m_keyStage to null, so this acts only when the view is
    // destroyed without having been taken off the stage. The stage must not keep a listener to a
    // dead view.
    if (m_keyStage) m_keyStage->removeListenersOf(this);
}

// Stores the page and lets it be prepared, but shows nothing; handler_onAddedToStage passes it to
// m_page. It must therefore be called before the view is put on the stage.
void NextPageView::setPageVO(std::shared_ptr<PageVO> page) {
    m_pageVO = std::move(page);
    Page::prepare(m_pageVO);
}

void NextPageView::createChildren() {
    setPercentWidth(100);
    setPercentHeight(100);
    m_page = std::make_shared<Page>();
    m_page->setPercentWidth(100);
    m_page->setPercentHeight(100);
    m_page->addEventListener(InterectivePageEvent::PAGE_COMPLETED, this, &NextPageView::handler_onPageCompleted);
    m_controlPanel = std::make_shared<rt::Group>();
    m_controlPanel->setName("controlPanel");
    m_btnHome = button("btnHome", EmbededResources::homeImage());
    m_btnPrev = button("btnPrev", EmbededResources::PREV_PAGE_ARROW());
    m_btnNext = button("btnNext", EmbededResources::NEXT_PAGE_ARROW());
    m_playSoundBtn = button("playSoundBtn", EmbededResources::pauseButtonBitmap());
    for (const auto& b : {m_btnHome, m_btnPrev, m_btnNext, m_playSoundBtn}) m_controlPanel->addChild(b);
    m_loadingScreen = std::make_shared<rt::Group>();
    m_loadingScreen->setName("loadingScreen");
    m_loadingPicture = std::make_shared<rt::Image>(EmbededResources::loadingScreen());
    m_loadingPicture->setScaleMode(rt::Image::ZOOM);
    m_loadingScreen->addChild(m_loadingPicture);
    // The order of adding is the stacking order: the buttons lie over the page, and the loading
    // screen over both.
    addChild(m_page);
    addChild(m_controlPanel);
    addChild(m_loadingScreen);
    const std::string tap = Config::instance().touchEventType();
    m_btnHome->addEventListener(tap, this, &NextPageView::handler_onHome);
    m_playSoundBtn->addEventListener(tap, this, &NextPageView::handler_onPlaySound);
    enableTurns(true);
    // showPlayPicture may have been called before the button existed and then kept only the flag;
    // this applies it.
    showPlayPicture(m_showsPlay);
}

void NextPageView::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    // Round buttons along the bottom, a tenth of the height each: Home and
    // Previous on the left, play/pause and Next on the right.
    const double size = height * 0.1, margin = height * 0.025, y = height - size - margin;
    // For a view of 1600 x 1000 the size is 100, the margin 25 and y is 875; Home is at x = 25,
    // Previous at 150, play/pause at 1350 and Next at 1475.
    const std::pair<rt::ImagePtr, double> places[] = {{m_btnHome, margin},
                                                      {m_btnPrev, 2 * margin + size},
                                                      {m_playSoundBtn, width - 2 * (margin + size)},
                                                      {m_btnNext, width - margin - size}};
    for (const auto& [b, x] : places) {
        b->setWidth(size);
        b->setHeight(size);
        b->setPosition(x, y);
    }
    m_loadingScreen->setWidth(width);
    m_loadingScreen->setHeight(height);
    m_loadingPicture->setWidth(width);
    m_loadingPicture->setHeight(height);
    // Laid out while it waits to be shown after the cover: the loading
    // screen (a whole window's picture) and the buttons are rasterised on
    // the worker meanwhile, not by the view's first frame. Once a size: a
    // later pass at the same size would make them again while the first
    // jobs still run.
    if (stage() && m_prefetchedFor != std::pair(width, height)) {
        m_prefetchedFor = {width, height};
        for (const auto& image : {m_loadingPicture, m_btnHome, m_btnPrev, m_btnNext, m_playSoundBtn}) image->prefetch();
    }
}

// Works on two levels: the listeners cover taps on the two arrows, and the flag covers the keys,
// which call next() and previous() directly. Before the buttons exist only the flag is kept.
void NextPageView::enableTurns(bool enabled) {
    m_turnsEnabled = enabled;
    if (!m_btnNext) return; // not made yet: the view was never shown
    const std::string tap = Config::instance().touchEventType();
    if (enabled) {
        m_btnNext->addEventListener(tap, this, &NextPageView::handler_onNext);
        m_btnPrev->addEventListener(tap, this, &NextPageView::handler_onPrev);
    } else {
        m_btnNext->removeEventListener(tap, this, &NextPageView::handler_onNext);
        m_btnPrev->removeEventListener(tap, this, &NextPageView::handler_onPrev);
    }
}

// True shows the play picture, meaning that reading stands still and a press will start it.
// playPause also reads this flag to decide what the animation does.
void NextPageView::showPlayPicture(bool play) {
    m_showsPlay = play;
    if (m_playSoundBtn) m_playSoundBtn->setSource(play ? EmbededResources::playButtonBitmap() : EmbededResources::pauseButtonBitmap());
}

// Starts from the present alpha, not from 0 or 1, so a fade that replaces a running one does not
// jump: stopped at 0.4 and sent to 1, it goes on from 0.4. The callback carries the next step of a
// page turn or start.
void NextPageView::fadeLoading(double to, double seconds, std::function<void()> then) {
    if (m_loadingFade) m_loadingFade->stop();
    m_loadingFade = std::make_shared<rt::Fade>(m_loadingScreen->alpha(), to, seconds);
    m_loadingFade->setTarget(m_loadingScreen);
    m_loadingFade->setOnEnd(std::move(then));
    m_loadingFade->play();
}

void NextPageView::handler_onAddedToStage(rt::Event& e) {
    if (e.target() != this) return;
    m_viewFade = std::make_shared<rt::Fade>(0, 1, 0.5);
    m_viewFade->setTarget(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));
    m_viewFade->play();
    // Remembered because removal and the destructor have to take the key listener off this same
    // stage.
    m_keyStage = stage();
    m_keyStage->addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &NextPageView::handler_onKeyDown);
    // An earlier showing faded this to 0. It has to be opaque again before the page is set, or the
    // page would be seen while it is being built.
    m_loadingScreen->setAlpha(1);
    m_page->setVisible(true); // a turn left before its page was built
    TextController::instance().addEventListener(TextControllerEvent::READ_FINISHED, this, &NextPageView::handler_onReadFinished);
    // Starts the chain: the page reports PAGE_COMPLETED when it is built, and
    // handler_onPageCompleted goes on from there.
    m_page->setPageVO(m_pageVO);
    showPlayPicture(PlayModeController::instance().playMode() == BookPlayMode::READ_MYSELF);
}

void NextPageView::handler_onRemovedFromStage(rt::Event& e) {
    if (e.target() != this) return;
    if (m_keyStage) m_keyStage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, this, &NextPageView::handler_onKeyDown);
    m_keyStage = nullptr;
    // Both delayed calls act on the page. Left pending, one would turn the book and the other
    // would set a page in a view that is no longer shown.
    m_autoTurn.cancel();
    m_turnPause.cancel();
    if (m_loadingFade) m_loadingFade->stop();
    clearThePage();
}

// Reached at the first page and after each turn. The settings are written only when pageShown
// returns true, and the page starts when the fade has ended, so reading does not begin behind the
// loading screen.
void NextPageView::handler_onPageCompleted(rt::Event&) {
    // Where the reading is, for the cover of the next start.
    if (BookmarkController::instance().pageShown(Book::instance().currentPageIndex(),
                                                 PlayModeController::instance().playMode()))
        SettingController::instance().saveConfigXML();
    fadeLoading(0, LOADING_DOWN_SECONDS, [this] { startThePage(); });
}

void NextPageView::startThePage() {
    // Nothing starts while the application is in the background. If a turn led here the turns are
    // still off, and handler_onActivate puts them back.
    if (SettingController::instance().isViewDeactivated()) return;
    const std::string& mode = PlayModeController::instance().playMode();
    // Read-myself begins paused, with the play picture offering the reading. The other modes start
    // the reading at once, and autoplay starts the page's animation just before it.
    if (mode == BookPlayMode::READ_MYSELF) {
        ApplicationVO::setIsPaused(true);
        showPlayPicture(true);
    } else {
        ApplicationVO::setIsPaused(false);
        if (mode == BookPlayMode::AUTOPLAY) AnimationController::instance().startAnimation(m_page->pageVO());
        TextController::instance().startRead();
        showPlayPicture(false);
    }
    m_page->startHints();
    // moveForwards switched the turns off; they come back only now, when the new page is visible
    // and started, so a quick second tap cannot begin a turn within a turn.
    enableTurns(true);
}

void NextPageView::handler_onNext(rt::MouseEvent&) { next(); }
void NextPageView::handler_onPrev(rt::MouseEvent&) { previous(); }
void NextPageView::handler_onHome(rt::MouseEvent&) { home(); }
void NextPageView::handler_onPlaySound(rt::MouseEvent&) { playPause(); }

// Once another view was chosen, this one is leaving: a turn then would log
// a page that is never shown.
bool NextPageView::leaving() const { return ViewController::instance().currentView() != this; }

void NextPageView::next() {
    if (!m_turnsEnabled || leaving()) return;
    SoundEffectController::instance().playClick();
    moveForwards(true, true);
}

// At index 0 there is no page before, so this leads to the cover and moveForwards is not called.
void NextPageView::previous() {
    if (!m_turnsEnabled || leaving()) return;
    SoundEffectController::instance().playClick();
    if (Book::instance().currentPageIndex() == 0) return goHome();
    moveForwards(false, true);
}

// Does not look at m_turnsEnabled, so the way home stays open in the middle of a turn; the pause
// still pending then is cancelled when the view leaves the stage.
void NextPageView::home() {
    SoundEffectController::instance().playClick();
    goHome();
}

// Turns are switched off first and a waiting automatic turn is dropped, so a turn by hand shortly
// after the reading ended moves one page, not two. With no further page the last view is chosen,
// and the settings are saved if readingFinished returns true.
void NextPageView::moveForwards(bool forwards, bool /*byHand*/) {
    enableTurns(false);
    m_autoTurn.cancel();
    auto page = forwards ? Book::instance().nextPage() : Book::instance().previousPage();
    if (!page) {
        if (BookmarkController::instance().readingFinished()) SettingController::instance().saveConfigXML();
        ViewController::instance().setView(ViewEnum::LAST);
        return;
    }
    // Kept in the member because the callbacks below read it later, after this method has
    // returned.
    m_pageVO = page;
    Page::prepare(page);
    fadeLoading(1, LOADING_UP_SECONDS, [this] {
        // The opaque loading screen covers the page now: the page being left
        // is not drawn beneath it, so its pictures do not crowd the next
        // page's, made meanwhile, out of the raster cache.
        m_page->setVisible(false);
        // The frames of the pause draw next to nothing: the next page's
        // bitmaps and copies are made in them, not in its first frame.
        m_page->drawAhead(m_pageVO);
        m_turnPause = rt::EventLoop::current().callLater(rt::ms(TURN_PAUSE_MS), [this] {
            // The old page is cleared before the new one is set; in the other order the clearing
            // would hit the new page. Setting it leads to PAGE_COMPLETED, which fades the loading
            // screen out.
            clearThePage();
            m_page->setVisible(true);
            m_page->setPageVO(m_pageVO);
        }, this);
    });
    // Logged as soon as the turn begins, not when the page appears, which is why next() and
    // previous() first make sure that the view is not leaving.
    FlurryController::instance().flurryLogEvent(page->name() + " was opened");
    AndroidExtensionController::instance().trackGAEvent("Navigation",
                                                        (forwards ? "Next page: " : "previous page: ") + page->name());
}

// The waiting automatic turn is cancelled first: the view stays on the stage for a moment after
// setView, and the turn could still fire in that time.
void NextPageView::goHome() {
    m_autoTurn.cancel();
    ViewController::instance().setView(ViewEnum::COVER);
    TextController::instance().cleanUp();
    AndroidExtensionController::instance().trackGAEvent("Navigation", "Home page");
}

void NextPageView::clearThePage() {
    // startThePage starts an animation in autoplay only, so the sequencer is cleared in that mode
    // alone.
    if (autoplay()) AnimationController::instance().clear();
    m_page->clearPage();
    TextController::instance().cleanUp();
}

void NextPageView::handler_onReadFinished(rt::Event&) {
    // Replaces a turn already waiting, so two finish events in a row still give one turn. The call
    // is scheduled in each mode, and the mode is tested when it fires.
    m_autoTurn.cancel();
    m_autoTurn = rt::EventLoop::current().callLater(rt::ms(AUTO_TURN_DELAY_MS), [this] {
        if (autoplay()) moveForwards(true, false);
    }, this);
    if (!autoplay()) {
        showPlayPicture(true);
        ApplicationVO::setIsPaused(true);
    }
}

// The reading follows its own state: playing is paused, unfinished is started, finished is played
// again. The animation follows the picture. Pressed during a reading, this sets the pause flag,
// pauses text and animation and shows play; pressed again, it clears the flag, starts the text,
// resumes the animation and shows pause.
void NextPageView::playPause() {
    SoundEffectController::instance().playClick();
    ApplicationVO::setIsPaused(!ApplicationVO::isPaused());
    TextController& text = TextController::instance();
    if (text.playing()) text.pauseRead();
    else if (!text.textFinished()) text.startReadImmediately();
    else text.playAgain();
    // Has to come before the picture is switched below, since it needs the state from before the
    // press.
    if (m_showsPlay) AnimationController::instance().resumeAnimation();
    else AnimationController::instance().pauseAnimation();
    showPlayPicture(!m_showsPlay);
}

// Sets the paused state outright instead of toggling it as playPause does, so a page that was
// already paused stays paused.
void NextPageView::handler_onDeactivate(rt::Event&) {
    if (!m_page) return; // never shown: nothing to pause
    ApplicationVO::setIsPaused(true);
    if (TextController::instance().playing()) TextController::instance().pauseRead();
    showPlayPicture(true);
    if (autoplay()) AnimationController::instance().pauseAnimation();
}

// Gives back the turns that startThePage left off when it returned early. The reading is not
// resumed here; the play picture set on deactivation waits for a press.
void NextPageView::handler_onActivate(rt::Event&) {
    if (!m_turnsEnabled) enableTurns(true);
}

void NextPageView::handler_onKeyDown(rt::KeyboardEvent& e) {
    // For its 500 ms on the stage after another view was chosen, the view
    // is leaving: its Home would bring back a cover that never left the
    // stage, so the cover would keep its loading layer up.
    if (!visible() || leaving()) return;
    // The keys call the same methods as the buttons, so click sound and guards are the same; Left
    // on the first page goes to the cover, as the Previous button does.
    switch (e.keyCode()) {
    case rt::KeyboardEvent::RIGHT: next(); break;
    case rt::KeyboardEvent::LEFT: previous(); break;
    case rt::KeyboardEvent::SPACE: playPause(); break;
    case rt::KeyboardEvent::HOME:
    case rt::KeyboardEvent::ESCAPE:
    case rt::KeyboardEvent::BACKSPACE: home(); break;
    default: break;
    }
}
