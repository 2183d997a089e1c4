/*
 * Plays a blowing game on a scene borrowed from the book. build() takes the page once the
 * component is created; a tap on the control starts the preparation timer, whose end leads
 * straight to startGame() or, with a microphone, to listening until a strong enough level starts
 * it. The game timer doubles as the playing flag, so handler_onGameEnd() reports the result first
 * and resets the timer afterwards. dispose() drops the tap and microphone listeners and hands the
 * lent clips back. art() looks its table up by the page's name, so it needs m_page to be set.
 */
#include "controls/HufAndPufActivity.h"
#include <cmath>
#include "Config.h"
#include "component/book/Book.h"
#include "controls/ClipLayer.h"
#include "component/book/Page.h"
#include "controller/MicrophoneController.h"
#include "controller/NarratorController.h"
#include "controller/SoundEffectController.h"
#include "enum/ActivityEnum.h"
#include "event/MicrophoneEvent.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"
#include "runtime/ui/ComponentEvent.h"

HufAndPufActivity::HufAndPufActivity() {
    setName("hufAndPufActivity");
    setPercentWidth(100);
    setPercentHeight(100);
    m_backgroundMC = std::make_shared<ClipLayer>("backgroundMC");
    m_contentMC = std::make_shared<ClipLayer>("contentMC");
    m_readtSteadyContainer = std::make_shared<ClipLayer>("readtSteadyContainer");
    setContent({m_backgroundMC, m_contentMC, m_readtSteadyContainer});
    m_preparationTimer = std::make_unique<rt::Timer>(PREPARATION_MS, 1);
    m_preparationTimer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, this, &HufAndPufActivity::handler_onPreparationEnd);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &HufAndPufActivity::build);
    addEventListener(rt::DisplayEvent::REMOVED_FROM_STAGE, this, &HufAndPufActivity::handler_onRemovedFromStage);
}

HufAndPufActivity::~HufAndPufActivity() = default;

// Looked up afresh on each call. The result is null while there is no page or scene, so callers
// test it before use.
rt::TimelineClipPtr HufAndPufActivity::sceneObject(const char* name) const {
    return m_page && m_page->scene() ? m_page->scene()->childClip(name) : nullptr;
}

rt::TimelineClipPtr HufAndPufActivity::wolf() const { return sceneObject("wolf"); }
rt::TimelineClipPtr HufAndPufActivity::house() const { return sceneObject("house"); }

bool HufAndPufActivity::preparing() const { return m_preparationTimer->running(); }

std::string HufAndPufActivity::state() const {
    // The order matters: with a microphone m_listensToMicrophone stays true during the game, so
    // the game timer has to be tested before it, or "playing" would read as "listening".
    if (preparing()) return "countdown";
    if (m_gameTimer) return "playing";
    if (m_listensToMicrophone) return "listening";
    return "waiting";
}

void HufAndPufActivity::build(rt::Event& e) {
    // Only this component's own creation counts, and a page already taken makes a second event
    // harmless.
    if (e.target() != this || m_page || isDisposed()) return;
    m_page = Book::instance().getRandom6or7Page();
    if (!m_page || !m_page->scene() || !m_page->background()) return;
    // Decided once for the life of the page. The control clip, the narration, the listeners, the
    // way a game starts and the final switching off of the microphone all follow this flag.
    m_withMicrophone = MicrophoneController::instance().isSupported();
    if (auto w = wolf()) w->gotoAndStop(1);
    // The house and its neighbours at rest, however the book left them.
    for (const char* name : art().puffObjects)
        if (auto o = sceneObject(name)) o->gotoAndStop(1);

    const bool hd = Book::instance().isHD();
    m_readySteady = rt::ClipLoader::load(m_withMicrophone ? CONTROL_PATH : TAPS_CONTROL_PATH,
                                         m_withMicrophone && hd ? 2 : 1);
    m_readySteady->setName(!m_withMicrophone ? "ReadySteadyGO" : hd ? "ReadySteadyHD" : "ReadySteady");
    m_readySteady->gotoAndStop(1);
    m_readtSteadyContainer->addChild(m_readySteady);

    if (!m_page->objectsWereCorrected()) fitLentScene();
    m_contentMC->addChild(m_page->scene());
    m_backgroundMC->addChild(m_page->background());

    m_readySteady->addEventListener(Config::instance().touchEventType(), this, &HufAndPufActivity::handler_onControlTap);
    if (!m_withMicrophone)
        if (auto w = wolf()) {
            // Set together with the listener, so dispose() knows whether there is one to remove.
            w->addEventListener(Config::instance().touchEventType(), this, &HufAndPufActivity::handler_onWolfTap);
            m_listensToWolf = true;
        }
    // Centres the control and cuts to whole units: a page 1024 wide and a control 301 wide give
    // 361.5, placed at 361.
    m_readtSteadyContainer->setPosition(std::trunc((width() - m_readySteady->width()) / 2),
                                        std::trunc((height() - m_readySteady->height()) / 2));
    NarratorController::instance().playActivityPreview(m_withMicrophone ? ActivityEnum::HUF_AND_PUF : ActivityEnum::TAPS);
    // One frame before the pose of score 0: 231 on "Page6", 269 on the other page.
    if (auto w = wolf()) w->gotoAndStop(art().waitingFrame());
    // Loaded ahead, so that puff() only has to play them when the blow comes.
    for (const char* path : art().sounds) {
        auto sound = std::make_shared<rt::Sound>();
        sound->load(std::string("app:/") + path); // a failed load stays silent
        m_sounds.push_back(sound);
    }
}

// The book's page has not been shown yet: fitted here as the book fits it,
// the wolf moved as the book moves him, and the record marked so the book
// does not fit it again.
void HufAndPufActivity::fitLentScene() {
    // The scene goes first, because the wolf's correction is given the scene's position and size
    // as they are after fitting.
    fitScene(*m_page->scene());
    if (auto w = wolf())
        Page::correctWolf(*w, {m_page->scene()->x(), m_page->scene()->y(), m_page->scene()->width(),
                               m_page->scene()->height()});
    fitBackground(*m_page->background());
    m_page->setObjectsWereCorrected(true);
}

// Score 5 on "Page6" shows frame 232 + 5 = 237.
void HufAndPufActivity::showPose(unsigned score) {
    if (auto w = wolf()) w->gotoAndStop(art().pose(score));
}

void HufAndPufActivity::handler_onControlTap(rt::MouseEvent&) {
    // A countdown, or a game from the countdown's end to its own: a second
    // countdown would start a second game over the first.
    if (preparing() || m_gameTimer || m_listensToMicrophone || isDisposed()) return;
    // The same one-shot timer serves each round, so it is reset before it starts again.
    m_preparationTimer->reset();
    m_preparationTimer->start();
    m_readySteady->gotoAndPlay(1);
    if (m_withMicrophone) NarratorController::instance().readyStadyBlow();
    else NarratorController::instance().readyStadyGo();
}

void HufAndPufActivity::handler_onWolfTap(rt::MouseEvent&) {
    // The cap also bounds the pose: the twelfth tap shows base + 12, frame 244 on "Page6", and
    // later taps change nothing.
    if (m_tapsWithoutMicrophone >= MAX_TAPS) return;
    ++m_tapsWithoutMicrophone;
    showPose(m_tapsWithoutMicrophone);
}

void HufAndPufActivity::handler_onPreparationEnd(rt::Event&) {
    if (isDisposed()) return;
    // Only the pose returns to its base here. Taps made earlier stay in the count and towards the
    // award.
    showPose(0);
    if (m_withMicrophone) {
        // The listener is in place before the microphone is activated, so a level reported during
        // activation is not missed.
        listenToMicrophone(true);
        MicrophoneController::instance().activateMicrophone();
    } else {
        startGame();
    }
}

// Starts a one-shot of 2.5 x 1000 = 2500 ms. While m_gameTimer is set, gameRunning() is true, the
// control ignores taps and no further blow starts a game; handler_onGameEnd() and dispose() clear
// it.
void HufAndPufActivity::startGame() {
    m_gameTimer = std::make_unique<rt::Timer>(BLOWING_TIME * 1000, 1);
    m_gameTimer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, this, &HufAndPufActivity::handler_onGameEnd);
    m_gameTimer->start();
}

void HufAndPufActivity::listenToMicrophone(bool on) {
    // Flag and listener change together, so a repeated call neither registers twice nor removes
    // what was never added. That lets dispose() call this in any state.
    if (on == m_listensToMicrophone) return;
    m_listensToMicrophone = on;
    auto& microphone = MicrophoneController::instance();
    if (on)
        microphone.addEventListener(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, this,
                                    &HufAndPufActivity::handler_onMicrophoneActivity);
    else
        microphone.removeEventListener(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, this,
                                       &HufAndPufActivity::handler_onMicrophoneActivity);
}

void HufAndPufActivity::handler_onMicrophoneActivity(rt::Event& e) {
    auto* level = dynamic_cast<MicrophoneEvent*>(&e);
    if (!level) return;
    const unsigned score = HufAndPufRules::scoreOf(level->activity());
    // A level of 40 gives score 5 and starts the game; 15 gives score 1 and does not, though it
    // still moves the pose below. The timer test keeps the sounds and moving objects to one start
    // per game.
    if (score > HufAndPufRules::STARTING_SCORE && !m_gameTimer) {
        startGame();
        SoundEffectController::instance().playSound(SoundEffectController::WIND);
        puff();
        showPose(m_blowingScore);
    }
    // The maximum only rises during a game while m_blowingScore follows the latest level: scores
    // 3, 9, 2 leave 9 for the award and 2 as the last value sent.
    if (score > m_maximumBlowingScore) m_maximumBlowingScore = score;
    if (score != m_blowingScore) {
        m_blowingScore = score;
        showPose(m_blowingScore);
        if (m_blowingScore > HufAndPufRules::COLLAPSE_SCORE) collapse();
    }
}

void HufAndPufActivity::puff() {
    for (const char* name : art().puffObjects)
        if (auto o = sceneObject(name)) o->gotoAndPlay(1);
    // The channels are kept so that dispose() can stop sounds still playing; a sound that gives no
    // channel is passed over.
    for (const auto& sound : m_sounds)
        if (auto channel = sound->play()) m_channels.push_back(channel);
}

void HufAndPufActivity::collapse() {
    // Scores can pass the limit several times in one game, such as 9, 7, 10. The flag keeps the
    // fall from starting over, until refreshActivity() clears it.
    if (m_houseDestroyed) return;
    m_houseDestroyed = true;
    if (auto h = house()) h->gotoAndPlay(art().collapseFrame);
}

void HufAndPufActivity::handler_onGameEnd(rt::Event&) {
    if (m_withMicrophone) {
        // The capture runs on: the screen stops it when the award popup closes.
        listenToMicrophone(false);
        // Listening has ended by now, while m_gameTimer is still set. The other way round, a level
        // arriving between the two steps could start a new game.
        sendActivityCompleted(HufAndPufRules::awardFor(m_maximumBlowingScore), {}, static_cast<double>(m_blowingScore));
        m_gameTimer.reset();
        if (auto w = wolf()) w->gotoAndStop(art().waitingFrame());
        return;
    }
    // Taps are judged on the same scale as blowing: 4 taps earn the good award, 5 the great one, 9
    // the excellent one.
    sendActivityCompleted(HufAndPufRules::awardFor(m_tapsWithoutMicrophone), {},
                          static_cast<double>(m_tapsWithoutMicrophone));
    m_gameTimer.reset();
    if (auto w = wolf()) w->gotoAndStop(art().waitingFrame());
    m_tapsWithoutMicrophone = 1;
}

void HufAndPufActivity::refreshActivity() {
    ActivityPage::refreshActivity();
    if (m_readySteady) m_readySteady->gotoAndStop(1);
    // Clearing both scores and the house flag lets the next round earn its own award and bring the
    // house down again.
    m_blowingScore = 0;
    m_maximumBlowingScore = 0;
    m_houseDestroyed = false;
    if (auto h = house()) h->gotoAndStop(1);
    if (m_page)
        if (auto w = wolf()) w->gotoAndStop(art().waitingFrame());
}

void HufAndPufActivity::dispose() {
    ActivityPage::dispose();
    NarratorController::instance().stop();
    listenToMicrophone(false);
    if (m_readySteady)
        m_readySteady->removeEventListener(Config::instance().touchEventType(), this, &HufAndPufActivity::handler_onControlTap);
    if (m_listensToWolf)
        if (auto w = wolf())
            w->removeEventListener(Config::instance().touchEventType(), this, &HufAndPufActivity::handler_onWolfTap);
    m_listensToWolf = false;
    // Stopped so that the countdown's end cannot start a game or open the microphone on a page
    // that is gone.
    m_preparationTimer->stop();
    m_gameTimer.reset();
    // Playing channels are stopped before the sounds behind them are closed.
    for (auto& c : m_channels) c->stop();
    m_channels.clear();
    for (auto& s : m_sounds) s->close();
    m_sounds.clear();
    // Whoever opened it (this game, or the book's blowing pages before), the
    // microphone does not stay open once the game is left.
    if (m_withMicrophone) MicrophoneController::instance().diactivateMicrophone();
    // The lent clips go back to the book.
    if (m_page) {
        // A clip is taken out only while it still sits in this page's container, so one that has
        // already been put elsewhere keeps its new place.
        if (m_page->scene()->parent() == m_contentMC.get()) m_page->scene()->removeFromParent();
        if (m_page->background()->parent() == m_backgroundMC.get()) m_page->background()->removeFromParent();
    }
}

// The scene goes back to the book, which shows the wolf as its page wants.
void HufAndPufActivity::handler_onRemovedFromStage(rt::Event& e) {
    // Removal of some other object, such as a child clip, is not this page leaving the stage.
    if (e.target() != this) return;
    if (auto w = wolf()) w->setVisible(true);
}
