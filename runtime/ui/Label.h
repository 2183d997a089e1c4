#pragma once
#include <optional>
#include <string>
#include "runtime/display/TextField.h"
#include "runtime/ui/UIComponent.h"

namespace rt {

// One line (or a wrapped block, with an explicit width) of text as a
// component. Font size, colour and weight come from the label style when it
// is first shown (LabelStyle, with its styleName) unless set on the label.
class Label : public UIComponent {
public:
    explicit Label(std::string text = {});

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    const std::string& styleName() const { return m_styleName; }
    void setStyleName(const std::string& name);

    // The values in use (the style's until set here).
    double fontSize() const;
    Color color() const;
    bool bold() const;
    void setFontSize(double size);
    void setColor(Color c);
    void setBold(bool b);

    const TextFieldPtr& textField() const { return m_field; }

protected:
    void createChildren() override;
    void commitProperties() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

private:
    void resolveStyle();
    std::string m_text;
    std::string m_styleName;
    std::optional<double> m_fontSize;
    std::optional<Color> m_color;
    std::optional<bool> m_bold;
    bool m_styleTaken = false;
    double m_styleFontSize = 0;
    Color m_styleColor;
    bool m_styleBold = false;
    TextFieldPtr m_field;
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace rt
