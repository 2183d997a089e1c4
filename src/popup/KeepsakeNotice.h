#pragma once
#include <memory>
#include <string>
#include "interfaces/IPopup.h"
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"

// A card at the top of the screen (clear of the share screen's buttons)
// that says what became of a keepsake (where it was saved, or why not)
// until it is closed, over whatever shows.
// With a web share page it also offers a button that opens it in the
// browser, after the parental gate. A new notice replaces the one shown.
class KeepsakeNotice : public rt::Group, public IPopup {
public:
    static constexpr double DESIGN_WIDTH = 900, DESIGN_HEIGHT = 220;
    // Narrow enough to leave the corners' buttons (back, home, close) free.
    static constexpr double WIDTH_OF_APPLICATION = 0.64;
    static constexpr double CLOSE_SIZE = 72, TEXT_SIZE = 28, BUTTON_WIDTH = 320, BUTTON_HEIGHT = 70;

    static std::shared_ptr<KeepsakeNotice> show(const std::string& message, const std::string& webSharePage);
    // The notice on screen, or null.
    static std::shared_ptr<KeepsakeNotice> shown();

    KeepsakeNotice(const std::string& message, const std::string& webSharePage);

    rt::DisplayObjectPtr closeButton() const override { return m_closeButton; }
    const rt::ImagePtr& webShareButton() const { return m_webShareButton; }
    const std::string& message() const { return m_message->text(); }
    void close();

protected:
    void updateDisplayList(double width, double height) override;

private:
    void handler_onClose(rt::Event& e);
    void handler_onWebShare(rt::Event& e);

    std::string m_webSharePage;
    rt::ImagePtr m_card;
    rt::LabelPtr m_message;
    rt::ImagePtr m_closeButton, m_webShareButton;
};
