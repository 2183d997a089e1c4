/*
 * Shows text through an inner text field. Setters only store values and invalidate;
 * commitProperties later copies the values in use to the field, and measure takes the label's size
 * from it. A value set on the label wins over the style, which is read once when the children are
 * created and then kept.
 */
#include "runtime/ui/Label.h"
#include <cmath>
#include "runtime/ui/LabelStyle.h"

namespace rt {

Label::Label(std::string text) : m_text(std::move(text)), m_field(std::make_shared<TextField>()) {
    m_field->setMouseEnabled(false);
}

void Label::resolveStyle() {
    if (m_styleTaken) return;
    m_styleTaken = true;
    auto r = LabelStyle::instance().resolve(m_styleName);
    m_styleFontSize = r.fontSize;
    m_styleColor = r.color;
    m_styleBold = r.bold;
}

void Label::createChildren() {
    resolveStyle();
    addChild(m_field);
}

double Label::fontSize() const {
    if (m_fontSize) return *m_fontSize;
    // Until the style is taken, the answer follows the current LabelStyle; afterwards it is the
    // kept copy.
    return m_styleTaken ? m_styleFontSize : LabelStyle::instance().resolve(m_styleName).fontSize;
}
Color Label::color() const {
    if (m_color) return *m_color;
    return m_styleTaken ? m_styleColor : LabelStyle::instance().resolve(m_styleName).color;
}
bool Label::bold() const {
    if (m_bold) return *m_bold;
    return m_styleTaken ? m_styleBold : LabelStyle::instance().resolve(m_styleName).bold;
}

void Label::setText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    invalidateProperties();
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void Label::setStyleName(const std::string& name) {
    m_styleName = name;
    // A label that already took its style must take the new one at once; otherwise createChildren
    // does it later.
    if (m_styleTaken) {
        m_styleTaken = false;
        resolveStyle();
    }
    invalidateProperties();
    invalidateSize();
}

void Label::setFontSize(double size) {
    if (m_fontSize == size) return; // a layout pass that sets it again settles
    m_fontSize = size;
    invalidateProperties();
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}
// Colour doesn't affect the measured size, so no new measuring is requested.
void Label::setColor(Color c) {
    m_color = c;
    invalidateProperties();
}
void Label::setBold(bool b) {
    m_bold = b;
    invalidateProperties();
    invalidateSize();
}

void Label::commitProperties() {
    m_field->setText(m_text);
    m_field->setFontSize(fontSize());
    m_field->setColor(color());
    m_field->setBold(bold());
}

void Label::measure() {
    // The field must hold the current text and font before it is measured.
    commitProperties();
    m_field->setWrapWidth(std::isnan(explicitWidth()) ? 0 : explicitWidth());
    // Rounds up so that the text fits: a width of 40.2 becomes 41.
    setMeasuredSize(std::ceil(m_field->textWidth()), std::ceil(m_field->textHeight()));
    setMeasuredMinSize(measuredWidth(), measuredHeight());
}

void Label::updateDisplayList(double, double) {}

} // namespace rt
