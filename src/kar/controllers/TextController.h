#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "kar/audio/AudioPlayer.h"
#include "kar/audio/WordSound.h"
#include "kar/controls/TextBlock.h"
#include "kar/controls/TextLine.h"
#include "kar/data/TextPageVO.h"
#include "runtime/core/CallHandle.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Observable.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/core/Time.h"
#include "runtime/core/Timer.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/VerticalLayout.h"

namespace rt {
class IOErrorEvent;
}

// The narrated text of the page being shown: one text container and one
// narration player, reused for every page. init() builds the page's blocks
// and lines for the current voice; the reading starts after START_DELAY_MS
// (startRead) or at once (startReadImmediately), and on every frame of the
// container the units whose start the listener hears before the next frame
// are highlighted, scanning on from the last one found. In one-line mode (PlayModeController
// isTwoRowText) one display line is shown at a time and turns when its next
// line's first unit lights; in full-text mode every unit is shown at once.
//
// Sends "eventBlockReachedEvent" (from the blocks, once per event unit
// between two resets) and "readFinishedEvent" when the narration has played
// to its end; "propertyChange" for playing and textFinished.
//
// A tap on a unit that is not an event unit plays its word alone from the
// page's recording (WordSound) and lights it while it sounds, in every mode,
// unless the narration is reading or about to (then the tap does nothing).
// The narration starting, or another tap, ends it.
//
// A page text that cannot be parsed is logged and the page shows no text;
// its narration still plays. A narration that cannot be loaded is logged and
// the reading keeps time by the loop's clock instead, so the units light and
// the events come at their times and the end follows SILENT_END_MS after the
// last unit. A recording that ends before the text's last unit (a cut file)
// hands over to the clock where it ends, said once. A pause while the start
// waits for the load withdraws that start.
class TextController : public rt::EventDispatcher {
public:
    static constexpr int MAX_ROWS = 1;
    static constexpr double START_DELAY_MS = 1000;
    static constexpr double SILENT_END_MS = 2000;
    static constexpr double ONE_LINE_PADDING_TOP = 5;
    static constexpr double FULL_TEXT_FONT_SCALE = 0.7;

    static TextController& instance() { return rt::SharedInstance<TextController>::get(); }

    // The container, made on first use; every call applies the play mode's
    // width, top padding and (application-wide) label font size again.
    std::shared_ptr<rt::Group> getTextContainer();
    // Prepares page pageName ("Page1" to "Page10"): its text and narration in
    // the current voice, all units plain.
    void init(const std::string& pageName);
    void startRead();
    void startReadImmediately();
    void playAgain();
    void pauseRead();
    void pauseByAnimation();
    void resumeByAnimation();
    void stopRead();
    void cleanUp();

    bool playing() const { return m_playing; }
    bool textFinished() const { return m_textFinished; }
    // False: the female narrator. Takes effect at the next init().
    bool useMaleVoice() const { return m_useMaleVoice; }
    void setUseMaleVoice(bool male) { m_useMaleVoice = male; }
    // The slower reading (0.8 of the normal speed, the same voice). Takes
    // effect at the next init().
    bool useSlowNarration() const { return m_useSlowNarration; }
    void setUseSlowNarration(bool slow) { m_useSlowNarration = slow; }
    // Off: the units stay plain while they are read; everything else is the same.
    bool isHighlightEnabled() const { return m_isHighlightEnabled; }
    void setIsHighlightEnabled(bool on);

    // The page being shown (for the page and for checks).
    const std::shared_ptr<TextPageVO>& pageVO() const { return m_page; }
    const std::vector<TextBlockPtr>& blocks() const { return m_blocks; }
    const std::vector<TextLinePtr>& lines() const { return m_lines; }
    int firstShownLine() const { return m_firstShownLine; }
    // The current narration has loaded completely.
    bool soundLoaded() const { return m_soundLoaded; }
    // Null before the first init().
    const AudioPlayer* audioPlayer() const { return m_player.get(); }
    // The narration position the highlighting follows, in milliseconds.
    double readingPositionMs() const;
    // The word played on its own after a tap (for checks).
    const WordSound& wordSound() const { return m_wordSound; }

    // The file names for a page, voice and speed: "PAGE3_F", "assets/sound/Page3_female.mp3";
    // slower "PAGE3_F_SLOW", "assets/sound/Page3_female_slow.mp3".
    static std::string pageTextName(const std::string& pageName, bool male, bool slow = false);
    static std::string narrationUrl(const std::string& pageName, bool male, bool slow = false);

private:
    friend class rt::SharedInstance<TextController>;
    TextController();
    ~TextController() override;

    void buildBlocksAndLines();
    void resetText();
    void showLines(int first);
    void runStart();
    void play();
    void finishReading();
    void subscribeTick(bool on);
    double lastUnitStartMs() const;
    void startSilentClock();
    void stopSilentClock();
    void handler_onStartDelay(rt::Event& e);
    void handler_onEnterFrame(rt::Event& e);
    void handler_onSoundLoadComplete(rt::Event& e);
    void handler_onNarrationError(rt::IOErrorEvent& e);
    void handler_onSoundComplete(rt::Event& e);
    void handler_onSilentEnd();
    void handler_onBlockTap(rt::Event& e);
    void handler_onWordSoundComplete(rt::Event& e);
    void stopWordSound();

    std::shared_ptr<rt::Group> m_container;
    std::shared_ptr<rt::VerticalLayout> m_containerLayout;
    std::shared_ptr<TextPageVO> m_page;
    std::unique_ptr<AudioPlayer> m_player;
    std::vector<TextBlockPtr> m_blocks;
    std::vector<TextLinePtr> m_lines;
    int m_firstShownLine = 0;
    size_t m_lastReadIndex = 0;
    rt::Observable<bool> m_playing{*this, "playing", false};
    rt::Observable<bool> m_textFinished{*this, "textFinished", false};
    bool m_useMaleVoice = false;
    bool m_useSlowNarration = false;
    bool m_isHighlightEnabled = true;
    bool m_pausedByAnimation = false;
    bool m_needToPlay = false;
    bool m_soundLoaded = false;
    bool m_oneLine = true;
    // Counts pages built, so a scan notices a listener that rebuilt or emptied the text.
    unsigned m_generation = 0;
    rt::Timer m_startDelay{START_DELAY_MS, 1};
    WordSound m_wordSound;
    TextBlockPtr m_soundingBlock;

    // Time kept without a narration: the position at the last pause, and
    // since when it runs.
    bool m_narrationFailed = false;
    // The recording ended before the text's last unit: the rest runs on the clock.
    bool m_pastRecordingEnd = false;
    double m_silentPositionMs = 0;
    std::optional<rt::TimePoint> m_silentSince;
    rt::CallHandle m_silentEnd;
};
