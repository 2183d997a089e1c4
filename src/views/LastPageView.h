#pragma once
#include <memory>
#include <string>
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

// The closing page: the picture of the brothers waving goodbye, the links
// to the maker's Facebook page, Twitter page and web site, the
// rate-and-review button and the way home. It is the same in every play
// mode. The controls lie in a 1600 x 1000 frame scaled uniformly and
// centred over the picture, which fills the view.
//
// Every link asks the parental gate first and is counted once it is passed;
// one whose address is empty (the deployment's default) opens nothing. Each
// showing checks the reading-alone achievement. Beside rate-and-review, the
// more-apps banner.
class Banner;

class LastPageView : public rt::Group {
public:
    static constexpr double FRAME_WIDTH = 1600, FRAME_HEIGHT = 1000;
    static constexpr double GRP_FULL_WIDTH = 640;

    LastPageView();

    const rt::ImagePtr& btmBackground() const { return m_btmBackground; }
    const rt::GroupPtr& controls() const { return m_controls; }
    const rt::ImagePtr& facebook() const { return m_facebook; }
    const rt::ImagePtr& twitter() const { return m_twitter; }
    const rt::ImagePtr& webSite() const { return m_webSite; }
    const rt::ImagePtr& btnHome() const { return m_btnHome; }
    const rt::GroupPtr& grpFull() const { return m_grpFull; }
    const rt::ImagePtr& retellAndReviewFull() const { return m_retellAndReviewFull; }
    // The more-apps banner (hidden while the banner collection is empty).
    const std::shared_ptr<Banner>& moreAppsLastPageFull() const { return m_moreAppsLastPageFull; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    rt::ImagePtr control(const char* name, rt::PictureSourcePtr picture, double x, double y, double w, double h);
    void showBackground();
    void openLink(const std::string& address, const std::string& flurryEvent, const std::string& category,
                  const std::string& label);
    void handler_onCreationComplete(rt::Event& e);
    void handler_onAddedToStage(rt::Event& e);
    void handler_onFacebook(rt::Event& e);
    void handler_onTwitter(rt::Event& e);
    void handler_onWebSite(rt::Event& e);
    void handler_onRateAndReview(rt::Event& e);
    void handler_onHome(rt::Event& e);

    rt::ImagePtr m_btmBackground;
    rt::GroupPtr m_controls;
    rt::ImagePtr m_facebook, m_twitter, m_webSite, m_btnHome, m_quilvaneFlag;
    rt::GroupPtr m_grpFull;
    rt::ImagePtr m_retellAndReviewFull;
    std::shared_ptr<Banner> m_moreAppsLastPageFull;
    bool m_creationCompleted = false;
};
