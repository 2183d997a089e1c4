#pragma once
#include <memory>
#include <string>
#include "runtime/core/Event.h"
#include "runtime/display/PictureSource.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

namespace rt {
class Fade;
class UrlLoader;
}

// A promotional picture the maker's web service can replace: given its id
// it asks the service for the current banner, fades the new picture in and
// keeps it (the cover's and the last page's) in the storage folder, its
// path in the settings file, so the next launch starts with it. A tap opens
// the more-apps popup, after the parental gate. It is hidden while the
// banner collection is empty: a popup with nothing in it is a dead end.
// Only a whole PNG of a screen's size at most is shown or kept.
class Banner : public rt::Group {
public:
    static constexpr double FADE_OUT_SECONDS = 1.0;
    static constexpr double FADE_IN_SECONDS = 1.5;

    Banner();
    ~Banner() override;

    const rt::ImagePtr& banner() const { return m_banner; }
    const std::string& bannerId() const { return m_bannerId; }
    // Sets the id and asks the service for its banner at once.
    void setBannerId(const std::string& id);
    // An absolute path of a kept picture, else an install-folder picture address.
    void setBannerImage(const std::string& path);
    void setExternalBannerImage(const std::string& url);
    // The service's link and the fallback link are one target.
    void setExternalBannerTarget(const std::string& link) { setBannerTarget(link); }
    void setBannerTarget(const std::string& link) { m_bannerTarget = link; }
    const std::string& bannerTarget() const { return m_bannerTarget; }
    // A picture being fetched or faded in.
    bool busy() const;

    // The kept picture's file for an id, empty for an id that is not kept.
    static std::string savedPictureFor(const std::string& id);

private:
    void handler_onTap(rt::Event& e);
    void handler_onCollectionChange(rt::Event& e);
    void handler_onPictureLoaded();
    void showNew(const rt::PictureSourcePtr& picture);
    void save(const std::string& bytes) const;
    void updateVisibility();

    rt::ImagePtr m_banner;
    std::string m_bannerId;
    std::string m_bannerTarget;
    std::unique_ptr<rt::UrlLoader> m_loader;
    std::unique_ptr<rt::Fade> m_fade;
};
