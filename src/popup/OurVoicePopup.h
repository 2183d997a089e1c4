#pragma once
#include <array>
#include <memory>
#include <string>
#include "controller/TakeAlignment.h"
#include "controller/VoiceRecorder.h"
#include "interfaces/IPopup.h"
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Rect.h"

// The parent's area, behind the parental gate: a parent records the story
// page by page in their own voice, and chooses "our voice" for the book.
//
//     OurVoicePopup::open();   // after ParentalGate::ask
//
// For the page shown: its text, a big record button (a new take, also
// "record again"), stop, play back and keep; a level meter while recording.
// A take is only in memory until the parent keeps it: keeping finds its
// unit times on a worker (the progress shows) and then writes it as the
// page's recording; a failure is said on the card and the previous
// recording stays. Going to another page or closing drops a take not kept
// (a take being kept is still kept as the page it was recorded on).
// A recording ends (its take kept so far) when the app goes to the
// background or the microphone goes away.
// Beside it: the our-voice switch (offered once a page is recorded) and the
// deletion of every recording, which asks the gate again.
//
// A modal popup over the whole application, its card 0.86 of the height
// high in the proportions of its 1040 x 700 design, laid out by the same
// design coordinates as its art. Only one shows at a time.
class OurVoicePopup : public rt::Group, public IPopup {
public:
    static constexpr double DESIGN_WIDTH = 1040, DESIGN_HEIGHT = 700;
    static constexpr double HEIGHT_OF_APPLICATION = 0.86;
    static constexpr const char* PICTURES = "app:/assets/images/pictures/parentsarea/";

    // Shows the area (or returns the one shown); null without an application.
    static std::shared_ptr<OurVoicePopup> open();
    static std::shared_ptr<OurVoicePopup> shown();

    OurVoicePopup();
    ~OurVoicePopup() override;

    rt::DisplayObjectPtr closeButton() const override { return m_closeButton; }
    void close();

    // The page shown, 1 to 10.
    int page() const { return m_page; }
    void showPage(int page);
    const VoiceRecorder& recorder() const { return m_recorder; }
    bool aligning() const { return m_alignment && m_alignment->running(); }
    const std::string& status() const { return m_status->text(); }
    // The level meter's fill, 0 to 1 (0 while not recording).
    double meterShare() const { return m_meterShare; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    enum Button { RECORD, STOP, PLAY_BACK, KEEP, PREVIOUS, NEXT, OUR_VOICE, DELETE_ALL, BUTTON_COUNT };

    rt::ImagePtr makeButton(Button which, const char* name, const std::string& picture);
    rt::LabelPtr makeLabel(const char* name, double size);
    void refresh();
    void keepTake();
    void handler_onButton(rt::Event& e);
    void handler_onRecorderChange(rt::Event& e);
    void handler_onClose(rt::Event& e);
    void handler_onEnterFrame(rt::Event& e);
    void handler_onDeactivate(rt::Event& e);

    int m_page = 1;
    VoiceRecorder m_recorder;
    std::unique_ptr<TakeAlignment> m_alignment;
    double m_alignProgress = 0;
    std::string m_outcome; // the last keep's word, until the next take or page
    double m_meterShare = 0;

    rt::GroupPtr m_card;
    rt::ImagePtr m_cardPicture;
    std::array<rt::ImagePtr, BUTTON_COUNT> m_buttons;
    rt::LabelPtr m_pageLabel, m_text, m_status, m_voiceWord, m_voiceNote, m_deleteWord;
    std::shared_ptr<rt::Rect> m_meterBack, m_meterFill;
    rt::ImagePtr m_closeButton;
};
