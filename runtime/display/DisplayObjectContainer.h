#pragma once
#include <vector>
#include "runtime/display/DisplayObject.h"

namespace rt {

// A display object with children; index 0 is drawn first (at the bottom).
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adding a child that has another parent takes it from that parent.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(m_children.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    bool contains(const DisplayObject* object) const;
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }

    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }

    Bounds contentBounds() const override;
    bool hitTestLocal(Point local, double tolerance) const override;

    // Whether the container's own drawing (not its children's) covers a point
    // of its space; such a container is hit as itself. None by default.
    virtual bool hitTestContent(Point /*local*/, double /*tolerance*/) const { return false; }

    // The top-most object under a point of this container's space that takes
    // pointer input, with the tolerance in stage pixels.
    DisplayObjectPtr objectUnder(Point local, double tolerancePx);
    void releaseCachedBitmaps() override;

protected:
    void renderSubtree(Renderer& renderer, const Matrix& toScreen, double alpha) override;
    void attachToStage(Stage* stage) override;
    // Hooks for subclasses (layouts) when the child list changes.
    virtual void childrenChanged() {}
    // Takes a subtree off its stage without events (the stage is being destroyed).
    static void forgetStage(DisplayObject& object);

private:
    std::vector<DisplayObjectPtr> m_children;
    bool m_mouseChildren = true;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

} // namespace rt
