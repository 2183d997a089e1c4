#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "interfaces/IPopup.h"
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"

// The parental gate: every way out of the child's world (a link, a store
// page, a share, a banner) asks it first and goes on only once an adult has
// answered.
//
//     ParentalGate::ask([this] { openTheLink(); });
//
// It asks for three digits written as words ("Tap seven, two, five"), drawn
// anew at each showing, on ten number keys. A pre-reader cannot read the
// words; a parent answers in a few seconds. A wrong key or the close button
// ends the gate unpassed (onPassed never runs), so random tapping passes it
// once in a thousand tries. The keyboard's digit keys answer as the buttons
// do; Escape, Backspace and Home close it.
//
// The gate is a modal popup over the whole application, its card 0.86 of
// the application's height high in the proportions of its 800 x 600 design.
// With the deployment setting PARENTAL_GATE "off" (a supervised kiosk) ask()
// runs onPassed at once. Only one gate shows at a time: an ask while one
// shows is dropped, as the modal gate takes every tap below it anyway.
class ParentalGate : public rt::Group, public IPopup {
public:
    static constexpr int ANSWER_LENGTH = 3;
    static constexpr double DESIGN_WIDTH = 800, DESIGN_HEIGHT = 600;
    static constexpr double HEIGHT_OF_APPLICATION = 0.86;
    // The keys' design: two rows of five, their size, gap and rows' tops.
    static constexpr double KEY_SIZE = 112, KEY_GAP = 24, KEY_ROW_TOP = 300, KEY_ROW_STEP = 136;
    static constexpr double CLOSE_SIZE = 72, CLOSE_MARGIN = 20;
    static constexpr double QUESTION_TOP = 146, PROGRESS_TOP = 208, TEXT_SIZE = 44;

    using Passed = std::function<void()>;

    // Shows the gate and runs onPassed once it is answered right (at once
    // when the gate is switched off). Returns the gate shown, or null.
    static std::shared_ptr<ParentalGate> ask(Passed onPassed);
    // The gate on screen, or null.
    static std::shared_ptr<ParentalGate> shown();
    static bool isEnabled();
    // The questions' random source (tests make them repeatable).
    static void seed(std::uint32_t seed);

    explicit ParentalGate(Passed onPassed);
    ~ParentalGate() override;

    rt::DisplayObjectPtr closeButton() const override { return m_closeButton; }
    const rt::GroupPtr& key(int digit) const { return m_keys[static_cast<size_t>(digit)]; }
    const std::vector<int>& answer() const { return m_answer; }
    const std::string& question() const { return m_question->text(); }
    const std::string& progress() const { return m_progress->text(); }

    // A digit given, by its key or the keyboard.
    void press(int digit);
    // Ends the gate unpassed.
    void close();

    // "Tap seven, two, five" for 7, 2, 5.
    static std::string questionFor(const std::vector<int>& answer);

protected:
    void updateDisplayList(double width, double height) override;

private:
    void finish(bool passed);
    void handler_onKeyTap(rt::Event& e);
    void handler_onClose(rt::Event& e);
    void handler_onKeyDown(rt::Event& e);

    Passed m_onPassed;
    std::vector<int> m_answer;
    size_t m_given = 0;
    bool m_finished = false;
    rt::GroupPtr m_card;
    rt::ImagePtr m_cardPicture;
    rt::LabelPtr m_question, m_progress;
    std::array<rt::GroupPtr, 10> m_keys;
    std::array<rt::LabelPtr, 10> m_keyLabels;
    rt::ImagePtr m_closeButton;
    std::weak_ptr<rt::DisplayObject> m_keyStage;
};
