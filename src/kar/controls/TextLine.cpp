#include "kar/controls/TextLine.h"
#include <algorithm>
#include "Config.h"
#include "controller/PlayModeController.h"
#include "kar/controls/TextBlock.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/LabelStyle.h"

TextLine::TextLine() : m_flowLayout(std::make_shared<FlowLayout>()) {
    setName("textLine");
    setLayout(m_flowLayout);
}

// At large font sizes a gap of a fixed part of the width is narrower than a
// space, and the words of neighbouring blocks run together.
double TextLine::wordGap() {
    const auto style = rt::LabelStyle::instance().resolve(TextBlock::STYLE_NAME);
    const double space = rt::TextField(" ", style.fontSize, style.color, style.bold).textWidth();
    return std::max(0.005 * Config::instance().applicationWidth(), space);
}

void TextLine::createChildren() {
    rt::Group::createChildren();
    m_flowLayout->setHorizontalGap(wordGap());
    if (!PlayModeController::instance().isTwoRowText()) setPercentWidth(100);
}
