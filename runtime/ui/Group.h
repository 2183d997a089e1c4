#pragma once
#include <memory>
#include "runtime/ui/LayoutBase.h"
#include "runtime/ui/UIComponent.h"

namespace rt {

// A container of components laid out by its layout (BasicLayout unless told).
class Group : public UIComponent {
public:
    Group();
    ~Group() override;

    const std::shared_ptr<LayoutBase>& layout() const { return m_layout; }
    void setLayout(std::shared_ptr<LayoutBase> layout);

    // The extent of what the layout placed (layouts set it).
    double contentWidth() const { return m_contentW; }
    double contentHeight() const { return m_contentH; }
    void setContentSize(double w, double h) { m_contentW = w; m_contentH = h; }

    // Counts of layout passes (for tests and measurements).
    int measureCount() const { return m_measures; }
    int updateCount() const { return m_updates; }

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;

private:
    std::shared_ptr<LayoutBase> m_layout;
    double m_contentW = 0, m_contentH = 0;
    int m_measures = 0, m_updates = 0;
};

using GroupPtr = std::shared_ptr<Group>;

} // namespace rt
