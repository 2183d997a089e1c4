#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class Effect;

// The base of every component. Life cycle, when it first reaches the stage:
// "preinitialize", createChildren(), its children initialise, "initialize";
// then at the next update one validation pass (commitProperties top-down,
// measure bottom-up, updateDisplayList top-down) and "creationComplete"
// (children before their parents). Any number of invalidations in one turn
// lead to one pass at the next update (LayoutManager). Sizes: width() and
// height() are the layout size given by the parent's layout (not scaled);
// setWidth()/setHeight() make an explicit size, setPercentWidth() a share of
// the parent's.
class UIComponent : public DisplayObjectContainer {
public:
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    UIComponent();
    ~UIComponent() override;

    bool initialized() const { return m_initialized; }
    bool creationCompleted() const { return m_creationComplete; }

    void invalidateProperties();
    void invalidateSize();
    void invalidateDisplayList();
    // A parent in the layout cycle measures and lays out again.
    void invalidateParentSizeAndDisplayList();
    // Runs the pending validation now instead of at the next update.
    void validateNow();
    // Runs fn at the next update, never at once (not after this is destroyed).
    void callLater(std::function<void()> fn);

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void setWidth(double w) override;
    void setHeight(double h) override;
    double explicitWidth() const { return m_explicitW; }
    double explicitHeight() const { return m_explicitH; }
    double percentWidth() const { return m_percentW; }
    double percentHeight() const { return m_percentH; }
    void setPercentWidth(double p);
    void setPercentHeight(double p);
    double minWidth() const;
    double minHeight() const;
    void setMinWidth(double w) { m_explicitMinW = w; invalidateParentSizeAndDisplayList(); }
    void setMinHeight(double h) { m_explicitMinH = h; invalidateParentSizeAndDisplayList(); }
    double maxWidth() const { return m_maxW; }
    double maxHeight() const { return m_maxH; }
    void setMaxWidth(double w) { m_maxW = w; invalidateParentSizeAndDisplayList(); }
    void setMaxHeight(double h) { m_maxH = h; invalidateParentSizeAndDisplayList(); }

    // Written by measure() (own or the layout's).
    double measuredWidth() const { return m_measuredW; }
    double measuredHeight() const { return m_measuredH; }
    double measuredMinWidth() const { return m_measuredMinW; }
    double measuredMinHeight() const { return m_measuredMinH; }
    void setMeasuredSize(double w, double h) { m_measuredW = w; m_measuredH = h; }
    void setMeasuredMinSize(double w, double h) { m_measuredMinW = w; m_measuredMinH = h; }
    // The size a layout gives this component when it has no percentage.
    double getExplicitOrMeasuredWidth() const;
    double getExplicitOrMeasuredHeight() const;

    // Sets the layout size (layouts call this).
    void setActualSize(double w, double h);
    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool v);

    // Played when popped up or shown, and before the component is removed as a popup.
    const std::shared_ptr<Effect>& showEffect() const { return m_showEffect; }
    void setShowEffect(std::shared_ptr<Effect> e) { m_showEffect = std::move(e); }
    const std::shared_ptr<Effect>& removedEffect() const { return m_removedEffect; }
    void setRemovedEffect(std::shared_ptr<Effect> e) { m_removedEffect = std::move(e); }

    // The layout box united with what the children draw.
    Bounds contentBounds() const override;

    // Depth below the top of the tree (layout order).
    int nestLevel() const;

protected:
    virtual void createChildren() {}
    virtual void commitProperties() {}
    virtual void measure() {}
    virtual void updateDisplayList(double /*width*/, double /*height*/) {}

    void attachToStage(Stage* stage) override;
    void childrenChanged() override;

private:
    friend class LayoutManager;
    void validateProperties();
    // True when the measured size changed.
    bool validateSize();
    void validateDisplayList();

    bool m_initialized = false;
    bool m_initializing = false;
    bool m_creationComplete = false;
    bool m_creationPending = false;
    bool m_invalidProperties = false, m_invalidSize = false, m_invalidDisplayList = false;
    double m_width = 0, m_height = 0;
    double m_explicitW = NONE, m_explicitH = NONE, m_percentW = NONE, m_percentH = NONE;
    double m_explicitMinW = NONE, m_explicitMinH = NONE;
    double m_maxW = 10000, m_maxH = 10000;
    double m_measuredW = 0, m_measuredH = 0, m_measuredMinW = 0, m_measuredMinH = 0;
    bool m_includeInLayout = true;
    std::shared_ptr<Effect> m_showEffect, m_removedEffect;
};

using UIComponentPtr = std::shared_ptr<UIComponent>;

} // namespace rt
