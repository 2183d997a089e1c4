#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Bounds.h"
#include "runtime/display/Matrix.h"

namespace rt {

class BitmapCache;
class DisplayObjectContainer;
class Renderer;
class Stage;

// A node of the display tree. Its transform is: move to (x, y), turn by
// rotation (degrees, clockwise), scale, about its pivot (registration point).
// Objects are shared; a child has one parent at a time.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    double pivotX() const { return m_pivotX; }
    double pivotY() const { return m_pivotY; }
    void setPivot(double px, double py);
    double alpha() const { return m_alpha; }
    void setAlpha(double v);
    bool visible() const { return m_visible; }
    void setVisible(bool v);

    // Size in the parent's space (the transformed content bounds); setting it scales.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // What this object draws, in its own coordinates (children included for containers).
    virtual Bounds contentBounds() const { return {}; }
    Bounds boundsIn(const DisplayObject* space) const;

    DisplayObjectContainer* parent() const { return m_parent; }
    Stage* stage() const { return m_stage; }
    void removeFromParent();

    Matrix localMatrix() const;
    // Own space to stage space.
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

    // Whether a stage point falls on this object: its bounds, or with shapeFlag
    // what it actually draws (opaque pixels).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Drawn-pixel test in own coordinates, with a tolerance in own units.
    virtual bool hitTestLocal(Point local, double tolerance) const;

    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }

    // Draws this object (and its subtree) with parentToScreen and the inherited alpha.
    virtual void render(Renderer& renderer, const Matrix& parentToScreen, double parentAlpha);
    // Once per stage frame, before "enterFrame" is sent (timeline clips move on).
    virtual void advanceFrame() {}
    // Whether advanceFrame() would change something at the next frame (a
    // playing clip); a still stage stops ticking while nothing does.
    virtual bool needsFrames() const { return false; }

    // Grows each time this object or anything below it changes how it looks.
    std::uint64_t revision() const { return m_revision; }
    // Like revision(), but not moved by this object's own transform, alpha or
    // visibility: what a cached bitmap of the subtree depends on.
    std::uint64_t contentRevision() const { return m_contentRevision; }
    void markChanged();

    // Draws the subtree from a bitmap kept until its content changes (moving,
    // fading or hiding the object itself keeps the bitmap).
    bool cacheAsBitmap() const { return m_cache != nullptr; }
    void setCacheAsBitmap(bool on);
    // Times the cached bitmap was drawn afresh (for tests and measurements).
    std::uint64_t bitmapCacheBuilds() const;
    // Whether a cached bitmap is held now; one is let go when the object leaves the stage.
    bool holdsCachedBitmap() const;
    // Lets the cached bitmaps of the subtree go (one made ahead for a screen that never came).
    virtual void releaseCachedBitmaps();

    EventDispatcher* bubbleParent() const override;

protected:
    // Own content only; render() handles visibility, alpha and children.
    virtual void draw(Renderer&, const Matrix& /*toScreen*/, double /*alpha*/) {}
    // The object's content and its children with toScreen its own space to
    // the screen; render() calls it after the visibility and cache checks.
    virtual void renderSubtree(Renderer& renderer, const Matrix& toScreen, double alpha) {
        draw(renderer, toScreen, alpha);
    }
    virtual void attachToStage(Stage* stage);

private:
    friend class BitmapCache;
    friend class DisplayObjectContainer;
    // A change of this object's own transform: its revision and its ancestors' content.
    void markMoved();

    std::string m_name;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_pivotX = 0, m_pivotY = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    DisplayObjectContainer* m_parent = nullptr;
    Stage* m_stage = nullptr;
    std::uint64_t m_revision = 0;
    std::uint64_t m_contentRevision = 0;
    std::unique_ptr<BitmapCache> m_cache;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace rt
