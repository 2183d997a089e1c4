/*
 * Shows one story page at a time and lets a parent record it, listen to the take and keep it. The
 * buttons share one handler, which drives the recorder, the page or the voice switch and then
 * calls refresh(). That method derives the buttons, status line and meter anew from the recorder's
 * state, the running alignment and OurVoiceController, so nothing on the card has to be kept in
 * step by hand. Keeping goes through an alignment whose callbacks report progress and hand the
 * result to the controller. Positions are in design units and scaled at layout. A take in the
 * recorder belongs to m_page, which is why changing the page clears it.
 */
#include "popup/OurVoicePopup.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "Config.h"
#include "controller/OurVoiceController.h"
#include "controller/SettingController.h"
#include "controller/SoundEffectController.h"
#include "enum/EmbededResources.h"
#include "kar/controllers/TextController.h"
#include "kar/data/JSONTextParser.h"
#include "popup/ParentalGate.h"
#include "popup/PopupCard.h"
#include "runtime/core/Log.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/media/Microphone.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/PopUpManager.h"

namespace {

// Holds the popup weakly, so this record never keeps a closed one alive, and shown() gives null
// once its last owner lets go.
std::weak_ptr<OurVoicePopup>& shownPopup() {
    static std::weak_ptr<OurVoicePopup> popup;
    return popup;
}

// The card's brown, as the settings card's words.
constexpr unsigned WORD_COLOUR = 0x6B4A2B;
// The meter turns from METER_FILL to METER_LOUD once the level passes 0.9, see refresh().
constexpr unsigned METER_BACK = 0xE2CC98, METER_FILL = 0x7DBB4C, METER_LOUD = 0xF65A31;
// A disabled button is faded and takes no taps.
constexpr double DISABLED_ALPHA = 0.35;
// A line of text is about this many times its font size high, a letter about half of it wide.
constexpr double LINE_HEIGHT = 1.35, LETTER_WIDTH = 0.55;

// Left, top, width and height in design units; updateDisplayList() multiplies each by the card's
// scale.
struct Box {
    double x, y, w, h;
};
// Design coordinates of the card's parts (tools/art/artlib/parentsarea.py draws the plates).
constexpr Box BUTTON_BOXES[] = {
    {56, 540, 120, 120},  // record
    {196, 552, 96, 96},   // stop
    {308, 552, 96, 96},   // play back
    {420, 552, 96, 96},   // keep
    {56, 156, 72, 72},    // previous page
    {592, 156, 72, 72},   // next page
    {820, 236, 160, 76},  // our voice switch
    {804, 466, 96, 96},   // delete every recording
};
constexpr Box PAGE_LABEL{140, 172, 440, 40}, TEXT{64, 262, 592, 184}, STATUS{56, 478, 610, 52};
constexpr Box METER{536, 584, 128, 28};
constexpr Box VOICE_WORD{820, 186, 170, 40}, VOICE_NOTE{724, 322, 256, 30}, DELETE_WORD{724, 392, 256, 64};
constexpr Box CLOSE{816, 600, 72, 72};

// Said from two places: before the alignment starts, and after it when keep() has failed for the
// same reason.
const char* const TAKES_USED_UP = "Not kept: this page has too many takes; delete every recording to record it again";

// Cuts off fractions of a second and pads the seconds to two digits: 75.9 gives "1:15" and 8 gives
// "0:08".
std::string minutesAndSeconds(double seconds) {
    const int s = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

// The page's printed text in the chosen built-in narrator's page text.
std::string printedText(int page) {
    // Page 3 is looked up as "Page3" together with the narrator choice, so the text follows the
    // male or female voice set in the settings.
    const std::string name = TextController::pageTextName("Page" + std::to_string(page), TextController::instance().useMaleVoice());
    auto text = JSONTextParser::parseBytes(EmbededResources::pageText(name));
    // Text that does not parse gives an empty string, which leaves the plate blank while the page
    // can still be recorded.
    return text ? text->text : std::string();
}

} // namespace

std::shared_ptr<OurVoicePopup> OurVoicePopup::shown() { return shownPopup().lock(); }

// A popup already up is returned as it stands, with its page and take untouched. A new one is
// recorded in shownPopup() only after it has been added, so shown() does not report a popup that
// never reached the screen.
std::shared_ptr<OurVoicePopup> OurVoicePopup::open() {
    if (auto popup = shown()) return popup;
    rt::Application* app = rt::Application::topLevelApplication();
    if (!app) {
        rt::Log::instance().warn("our voice: no application to show the parent's area over");
        return nullptr;
    }
    auto popup = std::make_shared<OurVoicePopup>();
    auto& popups = rt::PopUpManager::instance();
    popups.addPopUp(popup, app, true);
    popups.fillParent(popup);
    shownPopup() = popup;
    return popup;
}

// Builds every part before the closing showPage(1), because refresh() goes through all the
// buttons, labels and meter parts and would meet null pointers if it ran earlier. Sizes and
// positions are left to updateDisplayList().
OurVoicePopup::OurVoicePopup() {
    setName("ourVoicePopup");
    m_card = std::make_shared<rt::Group>();
    m_card->setName("ourVoiceCard");
    addChild(m_card);
    m_cardPicture = std::make_shared<rt::Image>(rt::PictureLibrary::instance().load(std::string(PICTURES) + "parentsAreaCard.svg"));
    m_cardPicture->setPercentWidth(100);
    m_cardPicture->setPercentHeight(100);
    m_card->addChild(m_cardPicture);

    m_pageLabel = makeLabel("ourVoicePage", 34);
    m_text = makeLabel("ourVoiceText", 26);
    m_status = makeLabel("ourVoiceStatus", 24);
    m_voiceWord = makeLabel("ourVoiceWord", 30);
    m_voiceWord->setText("Our voice");
    m_voiceNote = makeLabel("ourVoiceNote", 20);
    m_deleteWord = makeLabel("deleteRecordingsWord", 24);
    m_deleteWord->setText("Delete every recording");

    m_meterBack = std::make_shared<rt::Rect>(rt::Color::rgb(METER_BACK));
    m_meterBack->setName("levelMeter");
    m_meterFill = std::make_shared<rt::Rect>(rt::Color::rgb(METER_FILL));
    m_meterFill->setName("levelMeterFill");
    m_meterBack->setMouseEnabled(false);
    m_meterFill->setMouseEnabled(false);
    m_card->addChild(m_meterBack);
    m_card->addChild(m_meterFill);

    makeButton(RECORD, "btnRecord", std::string(PICTURES) + "recordBtn.svg");
    makeButton(STOP, "btnStop", std::string(PICTURES) + "stopBtn.svg");
    makeButton(PLAY_BACK, "btnPlayBack", std::string(PICTURES) + "playBackBtn.svg");
    makeButton(KEEP, "btnKeep", std::string(PICTURES) + "keepBtn.svg");
    makeButton(PREVIOUS, "btnPreviousPage", std::string(PICTURES) + "previousPageBtn.svg");
    makeButton(NEXT, "btnNextPage", std::string(PICTURES) + "nextPageBtn.svg");
    // Gets no picture here, since refresh() gives it the on or off picture according to the voice
    // in use.
    makeButton(OUR_VOICE, "ourVoiceBtnGroup", "");
    makeButton(DELETE_ALL, "btnDeleteRecordings", std::string(PICTURES) + "deleteBtn.svg");

    m_closeButton = std::make_shared<rt::Image>(EmbededResources::closeSettingsBtn());
    m_closeButton->setName("closeButton");
    m_closeButton->addEventListener(Config::instance().touchEventType(), this, &OurVoicePopup::handler_onClose);
    m_card->addChild(m_closeButton);

    m_recorder.addEventListener(VoiceRecorder::CHANGE, this, &OurVoicePopup::handler_onRecorderChange);
    rt::NativeApplication::instance().addEventListener(rt::NativeApplication::DEACTIVATE, this,
                                                       &OurVoicePopup::handler_onDeactivate);
    showPage(1);
}

OurVoicePopup::~OurVoicePopup() = default;

// Stores the button at its enum index. handler_onButton() finds the button tapped by that index,
// and the boxes and enabled flags are looked up by it too.
rt::ImagePtr OurVoicePopup::makeButton(Button which, const char* name, const std::string& picture) {
    auto button = std::make_shared<rt::Image>();
    if (!picture.empty()) button->setSource(rt::PictureLibrary::instance().load(picture));
    button->setName(name);
    button->addEventListener(Config::instance().touchEventType(), this, &OurVoicePopup::handler_onButton);
    m_card->addChild(button);
    m_buttons[which] = button;
    return button;
}

rt::LabelPtr OurVoicePopup::makeLabel(const char* name, double size) {
    auto label = std::make_shared<rt::Label>("");
    label->setName(name);
    label->setBold(true);
    label->setColor(rt::Color::rgb(WORD_COLOUR));
    label->setMouseEnabled(false);
    label->setFontSize(size); // in design units; scaled at layout
    m_card->addChild(label);
    return label;
}

void OurVoicePopup::updateDisplayList(double width, double height) {
    // On an application of 1920 x 1080 the card is min(1080 * 0.86, 1920 * 700 / 1040) = 928.8
    // high, so k is 928.8 / 700, about 1.327.
    const double k = PopupCard::fit(*m_card, width, height, DESIGN_WIDTH, DESIGN_HEIGHT, HEIGHT_OF_APPLICATION);
    // Any display object can be positioned, but only a UIComponent has a width and height to set,
    // hence the cast.
    const auto place = [k](rt::DisplayObject& o, const Box& b) {
        o.setPosition(b.x * k, b.y * k);
        if (auto* component = dynamic_cast<rt::UIComponent*>(&o)) {
            component->setWidth(b.w * k);
            component->setHeight(b.h * k);
        }
    };
    // BUTTON_BOXES must have an entry for each Button in the enum's order; one too few would read
    // past its end, and a swapped pair would swap two buttons on the card.
    for (size_t i = 0; i < m_buttons.size(); ++i) place(*m_buttons[i], BUTTON_BOXES[i]);
    place(*m_closeButton, CLOSE);
    place(*m_meterBack, METER);
    m_meterFill->setPosition(METER.x * k, METER.y * k);
    // Placed without place() because its width is a share of the meter's: a level of 0.5 fills 64
    // of the 128 design units. The max keeps a negative share from giving a negative width.
    m_meterFill->setWidth(std::max(METER.w * k * m_meterShare, 0.0));
    m_meterFill->setHeight(METER.h * k);

    // A font size set again would lay the card out again, so only a new one is set.
    const auto text = [k](const rt::LabelPtr& l, const Box& b, double size) {
        // Rounded to tenths, so the same scale gives the same value again and the comparison below
        // can hold: 34 at a scale of 1.2345 is 41.973 and becomes 42.
        const double scaled = std::round(size * k * 10) / 10;
        if (l->fontSize() != scaled) l->setFontSize(scaled);
        l->setPosition(b.x * k, b.y * k);
        l->setWidth(b.w * k);
    };
    text(m_pageLabel, PAGE_LABEL, 34);
    // The page's text in the largest size whose lines fit its plate.
    double size = 28;
    // Estimates the lines from the letter count, taken in bytes, and steps the size down from 28
    // until they fit 184 units. With 300 letters, size 22 needs ceil(6.13) = 7 lines, 207.9 high,
    // which is too much; size 21 needs 6 lines, 170.1 high, and is taken. It stops at 14 even if
    // the text is still too long.
    const double letters = static_cast<double>(m_text->text().size());
    while (size > 14 && std::ceil(letters * LETTER_WIDTH * size / TEXT.w) * LINE_HEIGHT * size > TEXT.h) size -= 1;
    text(m_text, TEXT, size);
    text(m_status, STATUS, 24);
    text(m_voiceWord, VOICE_WORD, 30);
    text(m_voiceNote, VOICE_NOTE, 20);
    text(m_deleteWord, DELETE_WORD, 24);
    // Runs after the sizes above are set, so that the group's own layout works with the new ones.
    rt::Group::updateDisplayList(width, height);
}

// A number past either end shows the nearest page, so callers may pass m_page - 1 or m_page + 1
// unchecked.
void OurVoicePopup::showPage(int page) {
    m_page = std::clamp(page, 1, OurVoiceController::PAGE_COUNT);
    // keepTake() files the recorder's take under m_page, so a take left here would be kept as the
    // wrong page.
    m_recorder.clear();
    m_outcome.clear();
    m_pageLabel->setText("Page " + std::to_string(m_page) + " of " + std::to_string(OurVoiceController::PAGE_COUNT));
    m_text->setText(printedText(m_page));
    refresh();
    invalidateDisplayList();
}

// Can be called at any time and as often as needed: it reads the state and stores nothing but the
// meter's share. Whoever changes m_outcome, m_alignProgress or the recordings has to see that it
// runs afterwards.
void OurVoicePopup::refresh() {
    using State = VoiceRecorder::State;
    const State state = m_recorder.state();
    const bool busy = aligning();
    const bool microphone = rt::Microphone::isSupported();
    auto& voice = OurVoiceController::instance();
    const int recorded = voice.recordedPages();
    // In the order of Button. While a take is being aligned only the voice switch stays open, and
    // stop if something is running. The page buttons work during a recording, which showPage()
    // then drops. The switch needs at least one recorded page.
    const bool enabled[BUTTON_COUNT] = {
        !busy && state != State::RECORDING, // also without a microphone: one may be plugged in meanwhile
        state == State::RECORDING || state == State::PLAYING,
        !busy && state == State::TAKEN,
        !busy && state == State::TAKEN,
        !busy && m_page > 1,
        !busy && m_page < OurVoiceController::PAGE_COUNT,
        recorded > 0,
        !busy && recorded > 0,
    };
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setAlpha(enabled[i] ? 1.0 : DISABLED_ALPHA);
        m_buttons[i]->setMouseEnabled(enabled[i]);
    }
    m_buttons[OUR_VOICE]->setSource(voice.useOurVoice() ? EmbededResources::settingOnBtn() : EmbededResources::settingOffBtn());
    m_voiceNote->setText(recorded == 0 ? "Record a page first"
                                       : std::to_string(recorded) + " of " + std::to_string(OurVoiceController::PAGE_COUNT) + " pages");

    std::string status;
    // The first match wins, so the order is a ranking: what is going on now, then the last
    // outcome, then what the page has. An outcome therefore hides the hint about a take until the
    // next button tap or page clears it. The percentage is cut, not rounded: 0.999 shows 99 %.
    if (busy) status = "Finding the words... " + std::to_string(static_cast<int>(m_alignProgress * 100)) + " %";
    else if (state == State::RECORDING) status = "Recording " + minutesAndSeconds(m_recorder.seconds());
    else if (state == State::PLAYING) status = "Playing the take back";
    else if (!m_outcome.empty()) status = m_outcome;
    else if (state == State::TAKEN) status = "A take of " + minutesAndSeconds(m_recorder.seconds()) + ": play it back, keep it or record again";
    else if (!microphone) status = "No microphone to record from";
    else if (voice.hasRecording(m_page)) status = "Recorded in our voice; record again to replace it";
    else status = "Not recorded yet: tap the red button and read the page";
    m_status->setText(status);

    // While recording, every frame checks that the microphone still captures.
    if (state == State::RECORDING) addEventListener(rt::DisplayEvent::ENTER_FRAME, this, &OurVoicePopup::handler_onEnterFrame);
    else removeEventListener(rt::DisplayEvent::ENTER_FRAME, this, &OurVoicePopup::handler_onEnterFrame);
    // Falls back to 0 outside a recording, so the last level is not left standing in meterShare().
    m_meterShare = state == State::RECORDING ? m_recorder.level() : 0;
    m_meterBack->setVisible(state == State::RECORDING);
    m_meterFill->setVisible(state == State::RECORDING);
    m_meterFill->setFill(rt::Color::rgb(m_meterShare > 0.9 ? METER_LOUD : METER_FILL));
    invalidateDisplayList();
}

void OurVoicePopup::keepTake() {
    // Starts from 0, or the status would show the previous alignment's last percentage until the
    // first progress call.
    m_alignProgress = 0;
    // The take is of the page shown now; another may be shown by the time it is aligned.
    const int page = m_page;
    // Said at once rather than after the words are found; the take stays to keep later.
    if (OurVoiceController::instance().takesUsedUp(page)) {
        // No refresh() is needed before returning, as handler_onButton() calls it after its
        // switch.
        m_outcome = TAKES_USED_UP;
        return;
    }
    // The callbacks hold a bare this, so they may run only while the popup lives; the popup owns
    // the alignment and close() resets it. The page is captured by value, as m_page may have
    // changed by the time they run.
    m_alignment = std::make_unique<TakeAlignment>(
        page, TextController::instance().useMaleVoice(), m_recorder.take(),
        [this](double share) {
            m_alignProgress = share;
            refresh();
        },
        [this, page](TakeAlignment::Outcome outcome) {
            // A fault means there is nothing to write, so keep() is tried only without one. In
            // each of the failing branches the recorder is left alone, and the parent can try to
            // keep the same take again.
            if (!outcome.fault.empty()) {
                rt::Log::instance().warn("our voice: page " + std::to_string(page) + " not kept: " + outcome.fault);
                m_outcome = "Not kept: " + outcome.fault;
            } else if (OurVoiceController::instance().keep(page, outcome.voice, outcome.pageText)) {
                // With another page shown the recorder no longer holds this take, and clearing it
                // could throw away a new one.
                if (page == m_page) m_recorder.clear();
                m_outcome = "Kept: page " + std::to_string(page) + " reads in our voice";
            } else if (OurVoiceController::instance().takesUsedUp(page)) {
                m_outcome = TAKES_USED_UP;
            } else {
                m_outcome = "Not kept: it could not be written; the previous recording stays";
            }
            refresh();
        });
    refresh();
}

void OurVoicePopup::handler_onButton(rt::Event& e) {
    SoundEffectController::instance().playClick();
    // The position in m_buttons is the Button value. If no button matches, the search ends at
    // BUTTON_COUNT, whose case does nothing.
    const auto which = static_cast<Button>(
        std::find_if(m_buttons.begin(), m_buttons.end(), [&](const auto& b) { return b.get() == e.currentTarget(); }) -
        m_buttons.begin());
    // Cleared before the switch, so that a case can set a new outcome that survives until the
    // refresh() below.
    m_outcome.clear();
    switch (which) {
    case RECORD:
        if (!m_recorder.record()) m_outcome = "No microphone to record from";
        break;
    case STOP: m_recorder.stop(); break;
    case PLAY_BACK: m_recorder.playBack(); break;
    case KEEP: keepTake(); break;
    // showPage() clears the recorder, so a take not kept is gone after either page button.
    case PREVIOUS: showPage(m_page - 1); break;
    case NEXT: showPage(m_page + 1); break;
    case OUR_VOICE: {
        auto& voice = OurVoiceController::instance();
        // Turns round what is in effect now, the same value the switch picture shows, and saves it
        // at once.
        voice.setIsOurVoiceChosen(!voice.useOurVoice());
        SettingController::instance().saveConfigXML();
        break;
    }
    case DELETE_ALL: {
        // The gate may be answered after this popup has closed. The deletion then still goes
        // ahead, and only the redraw is skipped.
        std::weak_ptr<OurVoicePopup> self = std::static_pointer_cast<OurVoicePopup>(shared_from_this());
        ParentalGate::ask([self] {
            OurVoiceController::instance().deleteAll();
            if (auto popup = self.lock()) popup->refresh();
        });
        break;
    }
    case BUTTON_COUNT: break;
    }
    // Also covers the cases that do not touch the recorder, such as the voice switch. After
    // DELETE_ALL the card still shows the old count until the gate is passed, when the callback
    // refreshes it again.
    refresh();
}

void OurVoicePopup::handler_onRecorderChange(rt::Event&) { refresh(); }

void OurVoicePopup::handler_onEnterFrame(rt::Event&) {
    // The state is checked as well as the microphone, so a frame that arrives after the recording
    // has ended does not stop anything or overwrite the outcome.
    if (m_recorder.state() != VoiceRecorder::State::RECORDING || rt::Microphone::instance().capturing()) return;
    m_recorder.stop();
    // Set after stop() and followed by a refresh of its own, since a redraw caused by stop() would
    // not have had these words yet.
    m_outcome = "The microphone went away; the take keeps what it heard";
    refresh();
}

// Does the same as the stop button; the card is redrawn through the recorder's CHANGE event.
void OurVoicePopup::handler_onDeactivate(rt::Event&) { m_recorder.stop(); }

// Drops the alignment first, because its callbacks use the recorder and the labels. The local self
// keeps the popup alive until removePopUp() has returned, even if the manager held the last other
// reference.
void OurVoicePopup::close() {
    m_alignment.reset();
    m_recorder.clear();
    // Forgets the record only if it is of this popup, so closing one that was made without open()
    // leaves the popup on screen known.
    if (shown().get() == this) shownPopup().reset();
    auto self = shared_from_this();
    rt::PopUpManager::instance().removePopUp(std::static_pointer_cast<rt::UIComponent>(self));
}

// The click belongs to the tap; a close() called from code is silent.
void OurVoicePopup::handler_onClose(rt::Event&) {
    SoundEffectController::instance().playClick();
    close();
}
