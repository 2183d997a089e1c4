#pragma once
#include <array>
#include <memory>
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"

// The cover's picture with its menu. The menu is designed in 1600 x 1000
// units and scaled uniformly by min(application width / 1600, application
// height / 1000), centred over the picture, which fills the cover (cropped,
// never letterboxed). The picture's scene keeps clear of the menu from 4:3
// to 16:10. When complete it starts the music (once per run).
class Banner;
class GoOnButton;

class MainPage : public rt::Group {
public:
    static constexpr double MENU_WIDTH = 1600, MENU_HEIGHT = 1000;
    struct MenuControl {
        const char* name;
        double x, y, width, height;
    };
    // Where the controls lie in the menu's units (the art's menu layout).
    static const std::array<MenuControl, 6> MENU_LAYOUT;
    // The more-apps banner's place, shown only while the collection has apps.
    static const MenuControl MORE_APPS_PLACE;
    // The go-on button's place, left of the reading buttons above the
    // brothers (clear of them from 4:3 to 16:10), shown only while a
    // reading was left in the middle.
    static const MenuControl GO_ON_PLACE;
    // The count label's place on the app-booster button (its badge), in the button's units.
    static constexpr double BADGE_X = 62, BADGE_Y = 14, BADGE_SIZE = 36;

    MainPage();

    const rt::ImagePtr& cover() const { return m_cover; }
    const rt::GroupPtr& mainMenuScaleGroup() const { return m_mainMenuScaleGroup; }
    const rt::ImagePtr& btnAutoplay() const { return m_btnAutoplay; }
    const rt::ImagePtr& btnListenAndPlay() const { return m_btnListenAndPlay; }
    const rt::ImagePtr& btnReadMyself() const { return m_btnReadMyself; }
    const rt::ImagePtr& btnActivity() const { return m_btnActivity; }
    const rt::ImagePtr& btnSettings() const { return m_btnSettings; }
    const rt::GroupPtr& containerappBooster() const { return m_containerappBooster; }
    const rt::ImagePtr& btnAppBoster() const { return m_btnAppBoster; }
    const rt::LabelPtr& lblAppBooster() const { return m_lblAppBooster; }
    // The more-apps banner (hidden while the banner collection is empty).
    const std::shared_ptr<Banner>& moreApps() const { return m_moreApps; }
    const std::shared_ptr<GoOnButton>& btnGoOn() const { return m_btnGoOn; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    rt::ImagePtr menuImage(const MenuControl& place, rt::PictureSourcePtr picture);
    void handler_onInitialize(rt::Event& e);
    void handler_onCreationComplete(rt::Event& e);

    rt::ImagePtr m_cover;
    rt::GroupPtr m_mainMenuScaleGroup;
    rt::ImagePtr m_btnAutoplay, m_btnListenAndPlay, m_btnReadMyself, m_btnActivity, m_btnSettings;
    rt::GroupPtr m_containerappBooster;
    rt::ImagePtr m_btnAppBoster;
    rt::LabelPtr m_lblAppBooster;
    std::shared_ptr<Banner> m_moreApps;
    std::shared_ptr<GoOnButton> m_btnGoOn;
};
