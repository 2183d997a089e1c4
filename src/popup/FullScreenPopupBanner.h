#pragma once
#include <functional>
#include <memory>
#include <string>
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Rect.h"

// The start-up banner over the cover: the cached picture with two tap areas
// on a 1024 x 768 design scaled to the popup, close at the bottom left and
// the link at the bottom right. The link opens after the parental gate;
// either area closes the popup (through onClosed).
class FullScreenPopupBanner : public rt::Group {
public:
    static constexpr double DESIGN_WIDTH = 1024, DESIGN_HEIGHT = 768;

    explicit FullScreenPopupBanner(std::function<void()> onClosed);

    const rt::ImagePtr& bannerBG() const { return m_bannerBG; }
    const std::shared_ptr<rt::Rect>& closeButton() const { return m_closeButton; }
    const std::shared_ptr<rt::Rect>& redirectButton() const { return m_redirectButton; }
    const std::string& link() const { return m_link; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    void handler_onCreationComplete(rt::Event& e);
    void handler_onClose(rt::Event& e);
    void handler_onRedirect(rt::Event& e);

    std::function<void()> m_onClosed;
    std::string m_link;
    bool m_redirected = false, m_closed = false;
    rt::ImagePtr m_bannerBG;
    std::shared_ptr<rt::Rect> m_closeButton, m_redirectButton;
};
