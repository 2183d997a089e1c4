#pragma once
#include <map>
#include <optional>
#include <string>
#include "runtime/display/Color.h"

namespace rt {

// The application-wide style of labels: a label takes its font size, colour
// and weight from here when it is first shown, unless it sets its own; a
// named style (a label's styleName, e.g. "customStyle") overrides what it
// sets. Changing the style changes every label shown afterwards, not the
// ones already shown.
class LabelStyle {
public:
    struct Declaration {
        std::optional<double> fontSize;
        std::optional<Color> color;
        std::optional<bool> bold;
    };
    struct Resolved {
        double fontSize;
        Color color;
        bool bold;
    };

    static LabelStyle& instance();

    double fontSize() const { return m_fontSize; }
    void setFontSize(double size) { if (size > 0) m_fontSize = size; }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    bool bold() const { return m_bold; }
    void setBold(bool b) { m_bold = b; }

    // Creates the named style when it does not exist yet.
    Declaration& style(const std::string& name) { return m_named[name]; }
    bool hasStyle(const std::string& name) const { return m_named.count(name) > 0; }
    Resolved resolve(const std::string& styleName) const;

    // Back to the defaults (tests reuse the process).
    void resetForTests();

    static constexpr double DEFAULT_FONT_SIZE = 20;

private:
    LabelStyle() = default;
    double m_fontSize = DEFAULT_FONT_SIZE;
    Color m_color = Color::rgb(0x000000);
    bool m_bold = false;
    std::map<std::string, Declaration> m_named;
};

} // namespace rt
