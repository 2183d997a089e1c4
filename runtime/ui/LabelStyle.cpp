/*
 * Merges the application-wide label style with a named one, field by field, through a single
 * shared instance.
 */
#include "runtime/ui/LabelStyle.h"

namespace rt {

LabelStyle& LabelStyle::instance() {
    static LabelStyle style;
    return style;
}

LabelStyle::Resolved LabelStyle::resolve(const std::string& styleName) const {
    Resolved r{m_fontSize, m_color, m_bold};
    auto it = m_named.find(styleName);
    // An unknown name gets the plain defaults, and so does an empty one, even if a style was
    // declared under it.
    if (styleName.empty() || it == m_named.end()) return r;
    if (it->second.fontSize) r.fontSize = *it->second.fontSize;
    if (it->second.color) r.color = *it->second.color;
    if (it->second.bold) r.bold = *it->second.bold;
    return r;
}

void LabelStyle::resetForTests() {
    m_fontSize = DEFAULT_FONT_SIZE;
    m_color = Color::rgb(0x000000);
    m_bold = false;
    m_named.clear();
}

} // namespace rt
