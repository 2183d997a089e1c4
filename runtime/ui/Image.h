#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "runtime/display/PictureSource.h"
#include "runtime/ui/UIComponent.h"

namespace rt {

// A picture as a component: from a registry picture (a source), a file path
// or bytes. It measures to the picture's size; drawn in a different size it
// is "stretch"ed, "letterbox"ed (whole picture, centred, no cropping) or
// "zoom"ed (fills the box, centred, cropped). "ready" is sent at the next
// update once a picture that can be drawn is set; a picture that cannot be
// loaded draws nothing (the library logs it once).
class Image : public UIComponent {
public:
    static constexpr const char* STRETCH = "stretch";
    static constexpr const char* LETTERBOX = "letterbox";
    static constexpr const char* ZOOM = "zoom";

    Image() = default;
    explicit Image(PictureSourcePtr source) { setSource(std::move(source)); }

    const PictureSourcePtr& source() const { return m_source; }
    void setSource(PictureSourcePtr source);
    void setSourcePath(const std::string& path);
    void setSourceBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes);
    bool ready() const { return m_source && m_source->valid(); }
    // The picture's own size (0 without a picture).
    double sourceWidth() const;
    double sourceHeight() const;

    const std::string& scaleMode() const { return m_scaleMode; }
    void setScaleMode(const std::string& mode);

    // Where the picture lies in the component's box.
    Bounds pictureRect() const;
    // Has the picture rasterised on the worker at the size this component,
    // as it now hangs on the stage, will draw it (a screen about to show).
    void prefetch() const;
    bool hitTestContent(Point local, double tolerance) const override;

protected:
    void measure() override;
    void draw(Renderer& renderer, const Matrix& toScreen, double alpha) override;

private:
    PictureSourcePtr m_source;
    std::string m_scaleMode = STRETCH;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace rt
