/*
 * Keeps the words of a page in step with its narration. init() opens the recording and builds
 * blocks and lines; a start passes through runStart(), which calls play() or leaves m_needToPlay
 * for the load and error handlers. While reading, handler_onEnterFrame() hands the position to the
 * blocks and turns the line. The position comes from the player, or from the loop's clock once
 * m_narrationFailed or m_pastRecordingEnd is set, and either source ends in finishReading() and
 * READ_FINISHED. Tapped words go through a separate WordSound, which play() silences first.
 */
#include "kar/controllers/TextController.h"
#include <algorithm>
#include <cctype>
#include <limits>
#include "Config.h"
#include "controller/OurVoiceController.h"
#include "controller/PlayModeController.h"
#include "enum/EmbededResources.h"
#include "kar/data/JSONTextParser.h"
#include "kar/events/AudioPlayerEvent.h"
#include "kar/events/TextControllerEvent.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/LabelStyle.h"
#include "vo/ApplicationVO.h"

namespace {

std::string upperCased(std::string s) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

TextController::TextController() {
    m_startDelay.addEventListener(rt::TimerEvent::TIMER, this, &TextController::handler_onStartDelay);
    m_wordSound.addEventListener(WordSound::COMPLETE, this, &TextController::handler_onWordSoundComplete);
}

TextController::~TextController() { cleanUp(); }

std::string TextController::pageTextName(const std::string& pageName, bool male, bool slow) {
    return upperCased(pageName + (male ? "" : "_F") + (slow ? "_SLOW" : ""));
}

std::string TextController::narrationUrl(const std::string& pageName, bool male, bool slow) {
    return "assets/sound/" + pageName + (male ? "" : "_female") + (slow ? "_slow" : "") + ".mp3";
}

void TextController::setIsHighlightEnabled(bool on) {
    m_isHighlightEnabled = on;
    // Units already lit take the new look at once.
    for (const auto& block : m_blocks) block->showRead();
}

std::shared_ptr<rt::Group> TextController::getTextContainer() {
    if (!m_container) {
        m_container = std::make_shared<rt::Group>();
        m_container->setName("textContainer");
        m_containerLayout = std::make_shared<rt::VerticalLayout>();
        m_container->setLayout(m_containerLayout);
    }
    // Read again on every call because the container outlives a page; buildBlocksAndLines() calls
    // this, so a new page picks up a changed mode.
    const bool oneLine = PlayModeController::instance().isTwoRowText();
    m_container->setPercentWidth(oneLine ? rt::UIComponent::NONE : 100);
    m_containerLayout->setPaddingTop(oneLine ? ONE_LINE_PADDING_TOP : 0);
    const double fontSize = Config::FONT_SIZE() * (oneLine ? 1.0 : FULL_TEXT_FONT_SCALE);
    rt::LabelStyle::instance().setFontSize(fontSize);
    return m_container;
}

void TextController::init(const std::string& pageName) {
    // Must come before open(): it clears the load and failure flags of the page before, and would
    // otherwise wipe what the new load reports. It also empties m_page, so the null check below
    // judges this page alone.
    cleanUp();
    const std::string textName = pageTextName(pageName, m_useMaleVoice, m_useSlowNarration);
    // Our voice where the page is recorded, else the chosen built-in narrator.
    const auto ourVoice = OurVoiceController::instance().narrationFor(pageName);
    const std::string url = ourVoice ? ourVoice->url : narrationUrl(pageName, m_useMaleVoice, m_useSlowNarration);
    // Made once and reused, so these two listeners are added a single time.
    if (!m_player) {
        m_player = std::make_unique<AudioPlayer>();
        m_player->addEventListener(AudioPlayerEvent::SOUND_LOAD_COMPLETE, this,
                                   &TextController::handler_onSoundLoadComplete);
        m_player->addEventListener(rt::IOErrorEvent::IO_ERROR, this, &TextController::handler_onNarrationError);
    }
    m_player->setAutoPlay(false);
    m_player->open(url);

    std::string fault = "missing";
    if (ourVoice) {
        m_page = ourVoice->page;
    } else if (const std::string& bytes = EmbededResources::pageText(textName); !bytes.empty()) {
        m_page = JSONTextParser::parseBytes(bytes, &fault);
    }
    if (!m_page) {
        rt::Log::instance().warnOnce("page-text:" + textName + ":" + fault,
                                     "page text " + textName + " refused: " + fault + "; the page shows no text");
        // An empty page instead of null lets the code below loop over it without checks; with no
        // blocks the frame handler returns at once.
        m_page = std::make_shared<TextPageVO>();
    }
    m_oneLine = PlayModeController::instance().isTwoRowText();
    buildBlocksAndLines();
    resetText();
}

void TextController::buildBlocksAndLines() {
    // Tells a scan running further up the call stack that its index no longer fits m_blocks.
    ++m_generation;
    m_firstShownLine = 0;
    m_blocks.clear();
    m_lines.clear();
    auto line = std::make_shared<TextLine>();
    m_lines.push_back(line);
    const std::string tap = Config::instance().touchEventType();
    for (const auto& record : m_page->textBlockList) {
        auto block = std::make_shared<TextBlock>(record);
        m_blocks.push_back(block);
        if (!record->placeForEvent) block->addEventListener(tap, this, &TextController::handler_onBlockTap);
        line->addChild(block);
        // The block carrying the break ends its line. Five blocks with a break on the second give
        // lines of two and three in one-line mode, and a single line of five in full-text mode.
        if (record->placeForLineBreak && m_oneLine) {
            line = std::make_shared<TextLine>();
            m_lines.push_back(line);
        }
    }
    auto container = getTextContainer();
    container->removeChildren();
    const size_t shown = m_oneLine ? std::min<size_t>(MAX_ROWS, m_lines.size()) : m_lines.size();
    for (size_t i = 0; i < shown; ++i) container->addChild(m_lines[i]);
}

void TextController::resetText() {
    m_textFinished = false;
    m_lastReadIndex = 0;
    // Plain and armed again; set directly, so no unit can announce itself outside a reading.
    for (const auto& block : m_blocks) block->reset();
    if (m_oneLine) showLines(0);
}

void TextController::showLines(int first) {
    m_firstShownLine = first;
    if (!m_container) return;
    m_container->removeChildren();
    const int end = std::min<int>(first + MAX_ROWS, static_cast<int>(m_lines.size()));
    for (int i = first; i < end; ++i) m_container->addChild(m_lines[static_cast<size_t>(i)]);
}

void TextController::startRead() {
    // Reset first, so a second call during the delay starts the wait over.
    m_startDelay.reset();
    m_startDelay.start();
}

void TextController::startReadImmediately() {
    // A delayed start already under way wins: this call is dropped and the reading still begins
    // when the delay is over.
    if (m_startDelay.running()) return;
    runStart();
}

void TextController::handler_onStartDelay(rt::Event&) { runStart(); }

void TextController::runStart() {
    // A start refused here is not queued; something has to ask again, as resumeByAnimation() does.
    if (m_pausedByAnimation || ApplicationVO::isPaused()) return;
    // Set even while the recording is still loading, so m_playing together with m_needToPlay means
    // waiting, not sounding.
    m_playing = true;
    // A failed narration counts as ready, since the clock stands in for it.
    if (m_soundLoaded || m_narrationFailed) play();
    else m_needToPlay = true;
}

void TextController::play() {
    stopWordSound();
    if (m_narrationFailed || m_pastRecordingEnd) {
        startSilentClock();
    } else if (m_player) {
        m_player->play();
        // Subscribed per reading and removed by pauseRead() and finishReading(), so a completion
        // counts only while a reading is on.
        m_player->addEventListener(AudioPlayerEvent::SOUND_COMPLETE, this, &TextController::handler_onSoundComplete);
    }
    subscribeTick(true);
}

void TextController::handler_onSoundLoadComplete(rt::Event&) {
    m_soundLoaded = true;
    // With no start waiting, the load just leaves its flag for runStart().
    if (!m_needToPlay) return;
    m_needToPlay = false;
    play();
}

void TextController::handler_onNarrationError(rt::IOErrorEvent& e) {
    rt::Log::instance().warnOnce("narration:" + m_player->url(), "narration " + m_player->url() + " cannot be played (" +
                                                                     e.text() + "); the text keeps time by the clock");
    m_narrationFailed = true;
    // A recording that broke while it played goes on by the clock from where it stopped.
    const bool reading = m_playing && !m_needToPlay;
    if (reading && !m_silentSince) {
        // Asked of the player directly and before it stops: with m_narrationFailed set,
        // readingPositionMs() already answers from the clock. If m_silentSince was set, the clock
        // had taken over and its position stays untouched.
        m_silentPositionMs = m_player->position();
        m_player->removeEventListener(AudioPlayerEvent::SOUND_COMPLETE, this, &TextController::handler_onSoundComplete);
        m_player->stop();
        startSilentClock();
    }
    if (m_needToPlay) {
        m_needToPlay = false;
        play();
    }
}

void TextController::handler_onEnterFrame(rt::Event&) {
    if (m_blocks.empty()) return;
    // A frame stays on the screen until the next one: a unit whose start is
    // heard before then is drawn lit on this one.
    const rt::Stage* stage = m_container ? m_container->stage() : nullptr;
    const double frameRate = stage ? stage->frameRate() : rt::Stage::DEFAULT_FRAME_RATE;
    // In seconds, one frame ahead: at 2000 ms and 25 frames per second the blocks are given 2.04.
    const double t = readingPositionMs() / 1000.0 + 1.0 / frameRate;
    const unsigned generation = m_generation;
    // Starts at the last block found read and stops at the first unread one, so the blocks must be
    // in order of start time; later ones are not looked at in this frame.
    for (size_t i = m_lastReadIndex; i < m_blocks.size(); ++i) {
        auto block = m_blocks[i]; // a listener of the announcement may empty the list
        block->setPosition(t);
        // A listener called from setPosition() may run init() or cleanUp(), after which i and
        // m_lastReadIndex belong to another list.
        if (generation != m_generation) return;
        if (!block->readed()) break;
        m_lastReadIndex = i;
    }
    if (!m_oneLine || m_lines.empty()) return;
    const auto& current = m_blocks[m_lastReadIndex];
    if (current->parent() != m_lines[static_cast<size_t>(m_firstShownLine)].get())
        showLines(std::min(m_firstShownLine + MAX_ROWS, static_cast<int>(m_lines.size()) - 1));
}

double TextController::readingPositionMs() const {
    if (m_narrationFailed || m_pastRecordingEnd) {
        // Stored position plus the time since the clock started: stopped at 3000 ms and restarted
        // 1500 ms ago gives 4500. While the clock stands still, the stored part is the answer.
        const double running = m_silentSince ? rt::toSeconds(rt::EventLoop::current().now() - *m_silentSince) * 1000.0 : 0;
        return m_silentPositionMs + running;
    }
    return m_player ? m_player->position() : 0;
}

double TextController::lastUnitStartMs() const {
    double lastMs = 0;
    // Takes the maximum rather than the last block, so the order does not matter here; no blocks
    // give 0.
    for (const auto& block : m_blocks) lastMs = std::max(lastMs, block->record()->textBlockStartTime * 1000.0);
    return lastMs;
}

void TextController::startSilentClock() {
    // Already running: a second start would move the origin and schedule a second end.
    if (m_silentSince) return;
    m_silentSince = rt::EventLoop::current().now();
    // With the last unit at 8000 ms and the position at 5000, 8000 + 2000 - 5000 leaves 5000 ms. A
    // position already beyond the end gives 0 rather than a negative wait.
    const double remaining = std::max(0.0, lastUnitStartMs() + SILENT_END_MS - m_silentPositionMs);
    m_silentEnd = rt::EventLoop::current().callLater(rt::Duration(static_cast<long long>(remaining * 1000.0)),
                                                     [this] { handler_onSilentEnd(); }, this);
}

void TextController::stopSilentClock() {
    // Folded in while m_silentSince is still set, because readingPositionMs() needs it; the next
    // startSilentClock() goes on from here. If the clock is not running, the position is left
    // alone.
    if (m_silentSince) m_silentPositionMs = readingPositionMs();
    m_silentSince.reset();
    m_silentEnd.cancel();
}

void TextController::handler_onSilentEnd() {
    // As a recording that played to its end: the position goes back to 0.
    stopSilentClock();
    m_silentPositionMs = 0;
    // Cleared so that a replay begins with the recording again; m_narrationFailed stays set, so a
    // page without a recording replays by the clock.
    m_pastRecordingEnd = false;
    finishReading();
    TextControllerEvent finished(TextControllerEvent::READ_FINISHED);
    dispatchEvent(finished);
}

void TextController::handler_onSoundComplete(rt::Event&) {
    // A cut recording: the units it no longer reaches go on by the clock.
    const double endMs = m_player ? m_player->length() : 0;
    // With a recording of 9000 ms and a last unit at 9500, the clock takes over at 9000 and ends
    // the reading at 11500. m_playing stays true and the frame handler stays subscribed, so the
    // highlighting runs on without a gap. A last unit starting exactly at the end finishes
    // normally.
    if (m_player && lastUnitStartMs() > endMs) {
        rt::Log::instance().warnOnce("narration-short:" + m_player->url(),
                                     "narration " + m_player->url() + " ends before its text's last unit; the rest keeps time by the clock");
        m_player->removeEventListener(AudioPlayerEvent::SOUND_COMPLETE, this, &TextController::handler_onSoundComplete);
        m_pastRecordingEnd = true;
        m_silentPositionMs = endMs;
        startSilentClock();
        return;
    }
    finishReading();
    TextControllerEvent finished(TextControllerEvent::READ_FINISHED);
    dispatchEvent(finished);
}

void TextController::subscribeTick(bool on) {
    if (!m_container) return;
    if (on) m_container->addEventListener(rt::DisplayEvent::ENTER_FRAME, this, &TextController::handler_onEnterFrame);
    else m_container->removeEventListener(rt::DisplayEvent::ENTER_FRAME, this, &TextController::handler_onEnterFrame);
}

void TextController::finishReading() {
    m_playing = false;
    // Stays true after a natural end until resetText(); stopRead() takes it back at once.
    m_textFinished = true;
    subscribeTick(false);
    if (m_player)
        m_player->removeEventListener(AudioPlayerEvent::SOUND_COMPLETE, this, &TextController::handler_onSoundComplete);
    stopSilentClock();
}

void TextController::pauseRead() {
    if (m_player) {
        m_player->pause();
        m_player->removeEventListener(AudioPlayerEvent::SOUND_COMPLETE, this, &TextController::handler_onSoundComplete);
    }
    // Keeps the clock's position, so a later start goes on from the same place.
    stopSilentClock();
    subscribeTick(false);
    m_playing = false;
    m_needToPlay = false;
}

void TextController::pauseByAnimation() {
    pauseRead();
    // Until resumeByAnimation() or cleanUp() clears it, runStart() refuses every start, the
    // delayed one included.
    m_pausedByAnimation = true;
}

void TextController::resumeByAnimation() {
    pauseRead();
    // Has to be cleared before the start below, which runStart() would otherwise refuse.
    m_pausedByAnimation = false;
    startReadImmediately();
}

void TextController::stopRead() {
    if (m_player) m_player->stop();
    finishReading();
    // After finishReading(), whose stopSilentClock() stores the time reached; zeroed earlier, the
    // position would come back.
    m_silentPositionMs = 0;
    m_pastRecordingEnd = false;
    m_textFinished = false;
}

void TextController::playAgain() {
    // Resets the blocks, the scan index and the shown line but not the position.
    resetText();
    startReadImmediately();
}

void TextController::handler_onBlockTap(rt::Event& e) {
    // The page's own reading is not disturbed.
    if (m_playing || m_needToPlay || m_startDelay.running() || !m_player) return;
    auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const TextBlockPtr& b) { return b.get() == e.currentTarget(); });
    if (it == m_blocks.end()) return;
    const TextBlockPtr block = *it;
    const double fromMs = block->record()->textBlockStartTime * 1000.0;
    // To the next unit's start; the last unit's word runs to the recording's end.
    const double toMs = std::next(it) != m_blocks.end() ? (*std::next(it))->record()->textBlockStartTime * 1000.0
                                                        : std::numeric_limits<double>::infinity();
    // The word before is silenced and unlit first, so if play() refuses, no block is left lit.
    stopWordSound();
    if (!m_wordSound.play(m_player->recording(), fromMs, toMs)) return;
    m_soundingBlock = block;
    block->setSounding(true);
}

void TextController::handler_onWordSoundComplete(rt::Event&) {
    if (m_soundingBlock) m_soundingBlock->setSounding(false);
    m_soundingBlock.reset();
}

void TextController::stopWordSound() {
    m_wordSound.stop();
    // A stopped WordSound sends no COMPLETE, so the light has to be put out here.
    if (m_soundingBlock) m_soundingBlock->setSounding(false);
    m_soundingBlock.reset();
}

void TextController::cleanUp() {
    stopWordSound();
    m_startDelay.reset();
    m_pausedByAnimation = false;
    // Runs before the flags below are cleared, since stopping the clock reads its position through
    // them.
    stopRead();
    if (m_player) m_player->cleanUp();
    // Ends a scan that is still running when a listener of a block calls this.
    ++m_generation;
    m_blocks.clear();
    m_lines.clear();
    m_firstShownLine = 0;
    m_lastReadIndex = 0;
    // The container and the player are kept for the next page, as are the voice, speed and
    // highlight settings.
    if (m_container) m_container->removeChildren();
    m_page.reset();
    m_soundLoaded = false;
    m_needToPlay = false;
    m_narrationFailed = false;
    m_pastRecordingEnd = false;
    m_silentPositionMs = 0;
}
