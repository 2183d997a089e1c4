/*
 * Asks for three random digits written as words and runs a callback only if they are given in
 * order. ask() builds the gate, puts it over the application and listens for keys on the stage.
 * Taps and digit keys both arrive at press(), which compares one digit at a time. A wrong digit, a
 * full answer and close() all end in finish(), the one place that takes the gate down and decides
 * about the callback. A gate ends once: m_finished turns away whatever comes later.
 */
#include "popup/ParentalGate.h"
#include <random>
#include "Config.h"
#include "DeploymentSettings.h"
#include "controller/SoundEffectController.h"
#include "enum/EmbededResources.h"
#include "popup/PopupCard.h"
#include "runtime/core/Log.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/PopUpManager.h"

namespace {

// One generator for all gates, seeded from the system at first use; seed() restarts it, after
// which the same seed gives the same row of questions.
std::mt19937& randomSource() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

// Weak, so a gate that has been removed is not kept alive and no longer blocks the next ask().
std::weak_ptr<ParentalGate>& shownGate() {
    static std::weak_ptr<ParentalGate> gate;
    return gate;
}

// Indexed by the digit itself, so a digit outside 0 to 9 must not reach questionFor().
const char* const DIGIT_WORDS[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const rt::Color TEXT_COLOR = rt::Color::rgb(0x3B2A1A);

} // namespace

// Only the exact value "off" opens the way; another spelling such as "Off" leaves the gate on.
bool ParentalGate::isEnabled() { return DeploymentSettings::instance().get(DeploymentSettings::PARENTAL_GATE) != "off"; }

void ParentalGate::seed(std::uint32_t seed) { randomSource().seed(seed); }

std::shared_ptr<ParentalGate> ParentalGate::shown() { return shownGate().lock(); }

// A null result does not tell whether onPassed has run: it has with the gate switched off, but not
// when another gate is up or there is no stage. Callers should put what follows into the callback.
std::shared_ptr<ParentalGate> ParentalGate::ask(Passed onPassed) {
    if (!isEnabled()) {
        if (onPassed) onPassed();
        return nullptr;
    }
    if (shown()) return nullptr;
    rt::Application* app = rt::Application::topLevelApplication();
    if (!app || !app->stage()) {
        // No way out opens without the gate, so no gate means no way out.
        rt::Log::instance().warn("parental gate: no application on the stage to ask over; the way out stays closed");
        return nullptr;
    }
    auto gate = std::make_shared<ParentalGate>(std::move(onPassed));
    auto& popups = rt::PopUpManager::instance();
    popups.addPopUp(gate, app, true);
    popups.fillParent(gate);
    // Remembers the stage itself, so finish() can take the key listener off again without having
    // to look up the application's stage at that time. The listener is registered with a bare
    // pointer to the gate, so it must be gone before the gate is.
    gate->m_keyStage = app->stage()->shared_from_this();
    app->stage()->addEventListener(rt::KeyboardEvent::KEY_DOWN, gate.get(), &ParentalGate::handler_onKeyDown);
    shownGate() = gate;
    return gate;
}

std::string ParentalGate::questionFor(const std::vector<int>& answer) {
    std::string text = "Tap";
    for (size_t i = 0; i < answer.size(); ++i) text += std::string(i ? ", " : " ") + DIGIT_WORDS[answer[i]];
    return text;
}

// The digits are drawn independently, so repeats such as 4, 4, 4 can come up.
ParentalGate::ParentalGate(Passed onPassed) : m_onPassed(std::move(onPassed)) {
    setName("parentalGate");
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < ANSWER_LENGTH; ++i) m_answer.push_back(digit(randomSource()));

    m_card = std::make_shared<rt::Group>();
    m_card->setName("parentalGateCard");
    addChild(m_card);
    m_cardPicture = std::make_shared<rt::Image>(EmbededResources::parentalGateCard());
    m_cardPicture->setPercentWidth(100);
    m_cardPicture->setPercentHeight(100);
    m_card->addChild(m_cardPicture);

    auto label = [this](const char* name, const std::string& text) {
        auto l = std::make_shared<rt::Label>(text);
        l->setName(name);
        l->setColor(TEXT_COLOR);
        l->setBold(true);
        l->setMouseEnabled(false);
        m_card->addChild(l);
        return l;
    };
    m_question = label("gateQuestion", questionFor(m_answer));
    // One question mark for each digit of the answer; it has to change together with
    // ANSWER_LENGTH, while press() builds its own text from the answer's size.
    m_progress = label("gateProgress", "? ? ?");

    const std::string tap = Config::instance().touchEventType();
    for (int d = 0; d < 10; ++d) {
        auto key = std::make_shared<rt::Group>();
        key->setName("gateKey" + std::to_string(d));
        // The picture and the digit on it take no taps of their own, so the whole key acts as one
        // button.
        key->setMouseChildren(false);
        auto picture = std::make_shared<rt::Image>(EmbededResources::parentalGateKey());
        picture->setPercentWidth(100);
        picture->setPercentHeight(100);
        key->addChild(picture);
        m_keyLabels[static_cast<size_t>(d)] = std::make_shared<rt::Label>(std::to_string(d));
        m_keyLabels[static_cast<size_t>(d)]->setColor(TEXT_COLOR);
        m_keyLabels[static_cast<size_t>(d)]->setBold(true);
        key->addChild(m_keyLabels[static_cast<size_t>(d)]);
        key->addEventListener(tap, this, &ParentalGate::handler_onKeyTap);
        m_card->addChild(key);
        m_keys[static_cast<size_t>(d)] = key;
    }
    m_closeButton = std::make_shared<rt::Image>(EmbededResources::closeSettingsBtn());
    m_closeButton->setName("closeButton");
    m_closeButton->addEventListener(tap, this, &ParentalGate::handler_onClose);
    m_card->addChild(m_closeButton);
}

ParentalGate::~ParentalGate() = default;

void ParentalGate::updateDisplayList(double width, double height) {
    const double k = PopupCard::fit(*m_card, width, height, DESIGN_WIDTH, DESIGN_HEIGHT, HEIGHT_OF_APPLICATION);

    // Labels centred by their measured widths, which follow the font size.
    // A font size set again would lay the card out again, so only a new one is set.
    const auto sizeFont = [](const rt::LabelPtr& l, double size) {
        if (l->fontSize() != size) l->setFontSize(size);
    };
    const auto centre = [&](const rt::LabelPtr& l, double size, double x, double y, double w) {
        sizeFont(l, size);
        l->setPosition(x + (w - l->measuredWidth()) / 2, y);
    };
    centre(m_question, TEXT_SIZE * k, 0, QUESTION_TOP * k, DESIGN_WIDTH * k);
    centre(m_progress, TEXT_SIZE * k, 0, PROGRESS_TOP * k, DESIGN_WIDTH * k);
    // 5 * 112 + 4 * 24 = 656, which leaves 72 on either side of the 800 wide card. Key 7 has slot
    // 6, so column 1 of the second row: left 72 + 136 = 208, top 300 + 136 = 436. Key 0 takes slot
    // 9, at left 616.
    const double rowWidth = 5 * KEY_SIZE + 4 * KEY_GAP;
    for (int d = 0; d < 10; ++d) {
        // 1 to 5 on the first row, 6 to 9 and 0 on the second, as on a phone's keypad.
        const int slot = d == 0 ? 9 : d - 1;
        const auto& key = m_keys[static_cast<size_t>(d)];
        key->setWidth(KEY_SIZE * k);
        key->setHeight(KEY_SIZE * k);
        key->setPosition(((DESIGN_WIDTH - rowWidth) / 2 + (slot % 5) * (KEY_SIZE + KEY_GAP)) * k,
                         (KEY_ROW_TOP + (slot / 5) * KEY_ROW_STEP) * k);
        const auto& label = m_keyLabels[static_cast<size_t>(d)];
        sizeFont(label, KEY_SIZE * 0.5 * k);
        // Relative to the key, not the card, because the label is the key's child.
        label->setPosition((KEY_SIZE * k - label->measuredWidth()) / 2, (KEY_SIZE * k - label->measuredHeight()) / 2);
    }
    m_closeButton->setWidth(CLOSE_SIZE * k);
    m_closeButton->setHeight(CLOSE_SIZE * k);
    // Measured from the right edge: 800 - 20 - 72 puts its left at 708 and its top at 20.
    m_closeButton->setPosition((DESIGN_WIDTH - CLOSE_MARGIN - CLOSE_SIZE) * k, CLOSE_MARGIN * k);
    rt::Group::updateDisplayList(width, height);
}

void ParentalGate::press(int digit) {
    // Also guards the index below: after a full answer m_given equals the answer's size, and one
    // more digit would read past its end.
    if (m_finished) return;
    SoundEffectController::instance().playClick();
    // The first wrong digit ends the gate with no second try: for 7, 2, 5 the digits 7, 3 are
    // enough to fail.
    if (digit != m_answer[m_given]) return finish(false);
    ++m_given;
    // Shows the digits given so far and a question mark for the rest: "7 ? ?" after the first of
    // 7, 2, 5.
    std::string shownDigits;
    for (size_t i = 0; i < m_answer.size(); ++i)
        shownDigits += (i ? " " : "") + (i < m_given ? std::to_string(m_answer[i]) : std::string("?"));
    m_progress->setText(shownDigits);
    invalidateDisplayList();
    // Comes last, as finish() may drop the last lasting reference to the gate; nothing here may
    // touch its members afterwards.
    if (m_given == m_answer.size()) finish(true);
}

// The check keeps a second close from playing the click again and from running finish() twice.
void ParentalGate::close() {
    if (m_finished) return;
    SoundEffectController::instance().playClick();
    finish(false);
}

void ParentalGate::finish(bool passed) {
    // Set before anything is removed, so a tap or key that arrives during the removal is ignored.
    m_finished = true;
    // Removing the popup may drop the last other reference to it.
    auto self = std::static_pointer_cast<ParentalGate>(shared_from_this());
    if (auto stage = m_keyStage.lock())
        stage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, this, &ParentalGate::handler_onKeyDown);
    // Cleared before onPassed runs, so the callback may itself ask a new gate; otherwise ask()
    // would drop that request.
    if (shownGate().lock() == self) shownGate().reset();
    rt::PopUpManager::instance().removePopUp(self);
    // Moved out so that it can run only once and the gate no longer holds what it captured. It is
    // called last, with the gate already off the screen, so it can open another popup. If the gate
    // was not passed, the callback is dropped without a word to the caller.
    Passed onPassed = std::move(m_onPassed);
    m_onPassed = nullptr;
    if (passed && onPassed) onPassed();
}

void ParentalGate::handler_onKeyTap(rt::Event& e) {
    // Compares with currentTarget, the key the listener is on, to find the digit from the key's
    // place in m_keys.
    for (int d = 0; d < 10; ++d)
        if (e.currentTarget() == m_keys[static_cast<size_t>(d)].get()) return press(d);
}

void ParentalGate::handler_onClose(rt::Event&) { close(); }

void ParentalGate::handler_onKeyDown(rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
    if (!key) return;
    const unsigned code = key->keyCode();
    // The digit codes run on from DIGIT_0, so the difference is the digit: the key for 7 gives 7.
    // Other keys, apart from the three that close, do nothing.
    if (code >= rt::KeyboardEvent::DIGIT_0 && code <= rt::KeyboardEvent::DIGIT_9)
        press(static_cast<int>(code - rt::KeyboardEvent::DIGIT_0));
    else if (code == rt::KeyboardEvent::ESCAPE || code == rt::KeyboardEvent::BACKSPACE || code == rt::KeyboardEvent::HOME)
        close();
}
