/*
 * Sets up a flow-layout line, leaving gap and width to createChildren(); an application width of
 * 1000 gives a gap of 5.
 */
#include "kar/controls/TextLine.h"
#include "Config.h"
#include "controller/PlayModeController.h"

TextLine::TextLine() : m_flowLayout(std::make_shared<FlowLayout>()) {
    setName("textLine");
    setLayout(m_flowLayout);
}

void TextLine::createChildren() {
    rt::Group::createChildren();
    m_flowLayout->setHorizontalGap(0.005 * Config::instance().applicationWidth());
    if (!PlayModeController::instance().isTwoRowText()) setPercentWidth(100);
}
