/*
 * Runs the pair-finding game on one activity page. Creation complete builds the scene and starts
 * the preview timer, whose end plays the help clip until the play button appears. Taps then go
 * through tapObject, which keeps one selected object and compares the next one with it. The list
 * of listening objects mirrors the tap listeners: an object leaves it when its pair is found, and
 * the other methods read that as "found". Wrong pairs are undone by delayed calls, which carry the
 * selection's number so that they leave later selections alone.
 */
#include "controls/HiddenObjectsActivity.h"
#include <algorithm>
#include "Config.h"
#include "component/book/Book.h"
#include "controls/ClipLayer.h"
#include "controller/NarratorController.h"
#include "controller/SoundEffectController.h"
#include "enum/ActivityEnum.h"
#include "enum/AwardType.h"
#include "enum/EmbededResources.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/ui/ComponentEvent.h"

HiddenObjectsActivity::HiddenObjectsActivity() {
    setName("hiddenObjectsActivity");
    m_backgroundMC = std::make_shared<ClipLayer>("backgroundMC");
    m_contentMC = std::make_shared<ClipLayer>("contentMC");
    m_lblCount = std::make_shared<rt::Label>(HiddenObjectPairs().counterText());
    m_lblCount->setName("lblCount");
    m_btnPlayActivity = std::make_shared<rt::Image>(EmbededResources::ActivitySmartPlayBtn());
    m_btnPlayActivity->setName("btnPlayActivity");
    setContent({m_backgroundMC, m_contentMC, m_lblCount, m_btnPlayActivity});
    // One repeat, so TIMER_COMPLETE comes after a single wait of PREVIEW_MS.
    m_previewTimer = std::make_unique<rt::Timer>(PREVIEW_MS, 1);
    m_previewTimer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, this, &HiddenObjectsActivity::handler_onPreviewEnd);
    // Building waits for this event because the layout below uses the page's width and height.
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &HiddenObjectsActivity::build);
}

HiddenObjectsActivity::~HiddenObjectsActivity() {
    // The pending calls hold a bare pointer to this page and must not outlive it.
    for (auto& r : m_resets) r.cancel();
}

rt::TimelineClipPtr HiddenObjectsActivity::object(const std::string& name) const {
    // Null before the scene is built and for a name the scene lacks, so callers check the result.
    return m_scene ? m_scene->childClip(name) : nullptr;
}

bool HiddenObjectsActivity::takesTaps(const std::string& name) const {
    auto o = object(name);
    return o && std::find(m_listening.begin(), m_listening.end(), o) != m_listening.end();
}

void HiddenObjectsActivity::build(rt::Event& e) {
    // The scene is built once, for the page's own event, and not after the page has been disposed.
    if (e.target() != this || m_scene || isDisposed()) return;
    NarratorController::instance().playActivityPreview(ActivityEnum::HIDDEN_OBJECTS);
    const double scale = Book::instance().isHD() ? 2 : 1;
    m_scene = rt::ClipLoader::load(SCENE_PATH, scale);
    m_scene->setName("SmartObjectsScene");
    m_help = m_scene->childClip("help");
    // This object stays out of sight during the preview; the tap on the play button reveals it.
    if (auto kryshka = object("kryshka")) kryshka->setVisible(false);
    m_btnPlayActivity->setVisible(false);
    m_background = rt::ClipLoader::load(BACKGROUND_PATH, scale);
    m_background->setName("SmartObjectsBG");
    m_background->setCacheAsBitmap(true);
    m_btnPlayActivity->addEventListener(Config::instance().touchEventType(), this, &HiddenObjectsActivity::handler_onPlayTap);
    fitSceneWhenAdded(m_scene, m_background);
    m_contentMC->addChild(m_scene);
    m_backgroundMC->addChild(m_background);
    // The button has to be measured before it can be centred. The position is cut to whole units:
    // a button 301 wide on a page of 1024 goes to 361, not 361.5.
    m_btnPlayActivity->validateNow();
    m_btnPlayActivity->setPosition(std::trunc((width() - m_btnPlayActivity->getExplicitOrMeasuredWidth()) / 2),
                                   std::trunc((height() - m_btnPlayActivity->getExplicitOrMeasuredHeight()) / 2));
    m_lblCount->setFontSize(std::trunc(COUNTER_FONT_SHARE * height()));
    m_lblCount->setBold(true);
    placeCounter();
    setupPairs();
    startPreview();
}

// Top right, as far from the edges as the back button is from its corner.
void HiddenObjectsActivity::placeCounter() {
    // The label is aligned by its right edge, so a changed text must be measured and placed again.
    // On a page 1024 wide the margin is 30.72, and a label 200 wide goes to x 793, y 30.
    m_lblCount->validateNow();
    const double margin = MARGIN_SHARE * width();
    m_lblCount->setPosition(std::trunc(width() - margin - m_lblCount->getExplicitOrMeasuredWidth()), std::trunc(margin));
}

void HiddenObjectsActivity::setupPairs() {
    for (const auto& pair : HiddenObjectPairs::pairs())
        for (const char* name : {pair.object, pair.partner}) {
            auto o = object(name);
            if (!o) continue; // the art lacks it: that pair cannot be found
            // The frame is reset before the listener check, so a new game also restores objects
            // that were left selected but not found.
            o->gotoAndStop(NORMAL_FRAME);
            // Still listening from the game before: a second entry in the list would outlast the
            // removal of the first.
            if (takesTaps(name)) continue;
            o->addEventListener(Config::instance().touchEventType(), this, &HiddenObjectsActivity::handler_onObjectTap);
            m_listening.push_back(o);
        }
}

void HiddenObjectsActivity::startPreview() {
    // The help clip waits on its first frame until the timer ends.
    if (m_help) m_help->gotoAndStop(1);
    m_previewTimer->reset();
    m_previewTimer->start();
}

void HiddenObjectsActivity::handler_onPreviewEnd(rt::Event&) {
    // With no help clip there is no frame to wait for, so the play button comes at once.
    if (!m_help) {
        m_btnPlayActivity->setVisible(true);
        return;
    }
    m_help->gotoAndPlay(1);
    m_watchingHelp = true;
    // On the help clip itself: its own frame event comes after it moved.
    m_help->addEventListener(rt::DisplayEvent::ENTER_FRAME, this, &HiddenObjectsActivity::handler_onEnterFrame);
}

void HiddenObjectsActivity::handler_onEnterFrame(rt::Event&) {
    if (!m_help || m_help->currentFrame() != HELP_PLAY_BUTTON_FRAME) return;
    // The listener goes at the first match. Otherwise the clip passing this frame again could
    // bring the button back in the middle of a game.
    m_help->removeEventListener(rt::DisplayEvent::ENTER_FRAME, this, &HiddenObjectsActivity::handler_onEnterFrame);
    m_watchingHelp = false;
    m_btnPlayActivity->setVisible(true);
}

void HiddenObjectsActivity::handler_onPlayTap(rt::MouseEvent&) {
    if (m_help) m_help->setVisible(false);
    m_btnPlayActivity->setVisible(false);
    if (auto kryshka = object("kryshka")) kryshka->setVisible(true);
    SoundEffectController::instance().playClick();
}

void HiddenObjectsActivity::handler_onObjectTap(rt::MouseEvent& e) {
    // The pointer is copied for the call because tapObject may erase this very entry from the
    // list. The loop ends with that call, so it does not go on over a changed list.
    for (const auto& o : m_listening)
        if (o.get() == e.currentTarget()) return tapObject(rt::TimelineClipPtr(o));
}

void HiddenObjectsActivity::tapObject(const rt::TimelineClipPtr& tapped) {
    // A second tap on the selected object does nothing; it neither deselects it nor counts as a
    // wrong pair.
    if (!tapped || tapped == m_selected || isDisposed()) return;
    if (std::find(m_listening.begin(), m_listening.end(), tapped) == m_listening.end()) return;
    tapped->gotoAndStop(SELECTED_FRAME);
    if (!m_selected) {
        m_selected = tapped;
        // A new number for each selection lets a delayed reset tell this one from an earlier
        // choice, even of the same object.
        ++m_selection;
        return;
    }
    // A copy of its own, since the member is let go at the end while both objects are still
    // needed.
    const rt::TimelineClipPtr selected = m_selected;
    const int pair = HiddenObjectPairs::pairOf(selected->name(), tapped->name());
    if (pair == HiddenObjectPairs::NOT_A_PAIR) {
        SoundEffectController::instance().playSound(SoundEffectController::PUZZLE_DROP);
        // The first object stays selected during the wait, so a third tap is compared with it too.
        // Tap lamp, book, then ball within the second: lamp and ball are pair 2 and found, and the
        // later reset finds no selection and just returns book to its normal frame.
        m_resets.push_back(rt::EventLoop::current().callLater(
            rt::ms(WRONG_PAIR_RESET_MS), [this, selection = m_selection, tapped] { resetWrongPair(selection, tapped); },
            this));
        return;
    }
    m_pairs.setFound(pair);
    // Found objects stop listening and leave the list, which makes further taps on them fail the
    // check above and keeps a late reset from touching them.
    for (const auto& o : {selected, tapped}) {
        o->removeEventListener(Config::instance().touchEventType(), this, &HiddenObjectsActivity::handler_onObjectTap);
        m_listening.erase(std::remove(m_listening.begin(), m_listening.end(), o), m_listening.end());
    }
    m_lblCount->setText(m_pairs.counterText());
    placeCounter();
    selected->gotoAndStop(FOUND_FRAME);
    tapped->gotoAndStop(FOUND_FRAME);
    // Reached only when a pair has just been found, and after the last one no object listens any
    // more, so a game sends one completion.
    if (m_pairs.allFound()) {
        sendActivityCompleted(AwardType::EXCELLENT_AWARD);
    }
    SoundEffectController::instance().playSound(SoundEffectController::PUZZLE_CORRECT_DROP);
    m_selected.reset();
}

// The wrong pair's second is over: the first object is let go if it is still
// the same selection (not found with a third tap meanwhile, nor chosen anew),
// and the second goes back unless it has been found or chosen since.
void HiddenObjectsActivity::resetWrongPair(int selection, const rt::TimelineClipPtr& tapped) {
    // If lamp was selection 1 and is chosen again as selection 2, the reset carrying 1 leaves it
    // selected.
    if (m_selected && m_selection == selection) {
        m_selected->gotoAndStop(NORMAL_FRAME);
        m_selected.reset();
    }
    // Having left the list means found here, because dispose, which also empties it, cancels the
    // resets first.
    const bool found = std::find(m_listening.begin(), m_listening.end(), tapped) == m_listening.end();
    if (tapped != m_selected && !found) tapped->gotoAndStop(NORMAL_FRAME);
    // Drops the handles of calls that are over, so they do not pile up during a game.
    std::erase_if(m_resets, [](const rt::CallHandle& h) { return !h.pending(); });
}

void HiddenObjectsActivity::refreshActivity() {
    ActivityPage::refreshActivity();
    if (m_help) m_help->setVisible(true);
    m_btnPlayActivity->setVisible(true);
    // Puts the objects back to their normal frame and gives the found ones their listeners again.
    setupPairs();
    m_pairs.clear();
    m_lblCount->setText(m_pairs.counterText());
    placeCounter();
    // A game ends on a found pair, which lets the selection go; so the new
    // one begins with none, as the first did.
    m_selected.reset();
}

void HiddenObjectsActivity::dispose() {
    ActivityPage::dispose();
    NarratorController::instance().stop();
    m_previewTimer->stop();
    // Cancelled before the list and the selection are emptied, so no delayed call meets the
    // cleared state.
    for (auto& r : m_resets) r.cancel();
    m_resets.clear();
    // The flag tells whether the frame listener is still attached; it goes by itself once the play
    // button has appeared.
    if (m_watchingHelp && m_help)
        m_help->removeEventListener(rt::DisplayEvent::ENTER_FRAME, this, &HiddenObjectsActivity::handler_onEnterFrame);
    m_watchingHelp = false;
    // The list names just the objects that still have a listener, so the listeners are removed
    // before it is cleared.
    for (const auto& o : m_listening)
        o->removeEventListener(Config::instance().touchEventType(), this, &HiddenObjectsActivity::handler_onObjectTap);
    m_listening.clear();
    m_selected.reset();
}
