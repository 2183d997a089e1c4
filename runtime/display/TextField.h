#pragma once
#include <memory>
#include <string>
#include "runtime/display/Color.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Raster.h"

namespace rt {

// A run of text in the app's font: size in pixels, colour, weight, and an
// optional wrap width. It is rasterised at the size it is drawn, so scaled
// text stays sharp.
class TextField : public DisplayObject {
public:
    TextField() = default;
    TextField(std::string text, double fontSize, Color color, bool bold = false);

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    Color color() const { return m_color; }
    void setColor(Color c);
    bool bold() const { return m_bold; }
    void setBold(bool b);
    // 0 keeps the text on one line.
    double wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double w);

    // Size of the text at its font size, before the object's scale.
    double textWidth() const { measure(); return m_measuredW; }
    double textHeight() const { measure(); return m_measuredH; }

    Bounds contentBounds() const override { measure(); return {0, 0, m_measuredW, m_measuredH}; }

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double alpha) override;

private:
    void changed();
    void measure() const;
    // The text at a font size and wrap width in whole pixels (what the font
    // works in), so one raster serves every scale that rounds to the same.
    std::shared_ptr<const Raster> rasterise(int pixelSize, long wrapPixels) const;

    std::string m_text;
    double m_fontSize = 20;
    Color m_color = Color::rgb(0x000000);
    bool m_bold = false;
    double m_wrapWidth = 0;

    mutable bool m_measured = false;
    mutable double m_measuredW = 0, m_measuredH = 0;
    std::shared_ptr<const Raster> m_raster;
    int m_rasterSize = 0;
    long m_rasterWrap = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace rt
