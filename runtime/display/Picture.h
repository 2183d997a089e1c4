/*
 * Joins a shared picture source to the display tree. The source decides size, hit area and pixels,
 * while this object holds just the pointer, so several pictures can show one source.
 */
#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/PictureSource.h"

namespace rt {

// Draws a picture source at its natural size times the object's scale.
class Picture : public DisplayObject {
public:
    // Shows nothing until setSource() gives it a valid source.
    Picture() = default;
    explicit Picture(PictureSourcePtr source) : m_source(std::move(source)) {}
    static std::shared_ptr<Picture> fromFile(const std::string& path);

    const PictureSourcePtr& source() const { return m_source; }
    // Null is allowed and empties the picture.
    void setSource(PictureSourcePtr source);

    Bounds contentBounds() const override;
    bool hitTestLocal(Point local, double tolerance) const override;

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double alpha) override;

private:
    PictureSourcePtr m_source;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace rt
