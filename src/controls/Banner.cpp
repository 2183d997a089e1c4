/*
 * Shows a banner picture that opens MoreAppsPopup when tapped, and swaps it for a downloaded one.
 * setBannerId hands the banner to BannersController; a picture fetched by setExternalBannerImage
 * is checked in handler_onPictureLoaded, then the old one fades out, showNew puts in the new one
 * and fades it in, and save writes it to a file that the settings then name. Whether the banner is
 * visible follows from BannersCollectionController having banners or not.
 */
#include "controls/Banner.h"
#include <vector>
#include "Config.h"
#include "controller/BannersCollectionController.h"
#include "controller/BannersController.h"
#include "controller/SettingController.h"
#include "popup/MoreAppsPopup.h"
#include "enum/BannerEnum.h"
#include "kar/utility/ServiceInput.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/ui/Fade.h"

namespace {
std::vector<std::uint8_t> asVector(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }
} // namespace

Banner::Banner() {
    setPercentWidth(100);
    setPercentHeight(100);
    m_banner = std::make_shared<rt::Image>();
    m_banner->setName("banner");
    m_banner->setPercentWidth(100);
    m_banner->setPercentHeight(100);
    m_banner->setScaleMode(rt::Image::LETTERBOX);
    addChild(m_banner);
    m_banner->addEventListener(Config::instance().touchEventType(), this, &Banner::handler_onTap);
    BannersCollectionController::instance().addEventListener(BannersCollectionController::CHANGE, this,
                                                             &Banner::handler_onCollectionChange);
    updateVisibility();
}

Banner::~Banner() {
    // The fade's end handler uses this, so it must not run once the banner is gone.
    if (m_fade) m_fade->stop();
}

// Other ids give an empty path, and save takes that as nothing to keep: the new picture is shown
// but not stored.
std::string Banner::savedPictureFor(const std::string& id) {
    if (id == BannerEnum::MAIN_PAGE) return Config::BANNER_IMAGE_FOLDER() + "default_banner_cover.png";
    if (id == BannerEnum::LAST_PAGE) return Config::BANNER_IMAGE_FOLDER() + "default_banner_back.png";
    return "";
}

void Banner::setBannerId(const std::string& id) {
    m_bannerId = id;
    BannersController::getBanner(*this);
}

void Banner::setBannerImage(const std::string& path) {
    // A settings file without the banner's entry names no picture: there is none to load or to miss.
    if (path.empty()) {
        m_banner->setSource(nullptr);
        return;
    }
    if (!path.empty() && path.front() == '/') {
        // A kept picture lies in the storage folder: only a PNG is drawn from there.
        m_banner->setSource(ServiceInput::keptPicture(path));
        if (m_banner->ready()) return;
    }
    m_banner->setSourcePath(path);
}

void Banner::setExternalBannerImage(const std::string& url) {
    m_loader = std::make_unique<rt::UrlLoader>();
    m_loader->addEventListener(rt::UrlLoader::COMPLETE, [this](rt::Event&) { handler_onPictureLoaded(); }, this);
    m_loader->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event&) { m_loader.reset(); }, this);
    m_loader->load(url);
}

// The loader stays in m_loader after a successful load, so it has to be asked whether it is still
// working.
bool Banner::busy() const { return (m_loader && m_loader->busy()) || (m_fade && m_fade->isPlaying()); }

void Banner::handler_onPictureLoaded() {
    std::string bytes = m_loader->takeData();
    auto picture = ServiceInput::acceptablePicture("banner " + m_bannerId, bytes);
    if (!picture) {
        rt::Log::instance().warn("banner " + m_bannerId + ": the picture is not a PNG the app can draw; the old one stays");
        return;
    }
    if (m_fade) m_fade->stop();
    // Starts from the present alpha: a picture arriving while the last fade stands at 0.4 fades
    // from 0.4 to 0 and does not jump to full first.
    m_fade = std::make_unique<rt::Fade>(m_banner->alpha(), 0.0, FADE_OUT_SECONDS);
    m_fade->setTarget(m_banner);
    m_fade->setOnEnd([this, picture] { showNew(picture); });
    m_fade->play();
    save(bytes);
}

void Banner::showNew(const rt::PictureSourcePtr& picture) {
    m_banner->setSource(picture);
    m_fade = std::make_unique<rt::Fade>(0.0, 1.0, FADE_IN_SECONDS);
    m_fade->setTarget(m_banner);
    m_fade->play();
}

void Banner::save(const std::string& bytes) const {
    const std::string file = savedPictureFor(m_bannerId);
    if (file.empty()) return;
    // The settings name the file only once it has been written; when writing fails they stay as
    // they were.
    if (!rt::FileSystem::writeBytes(file, asVector(bytes))) return;
    auto& settings = SettingController::instance();
    // Only the two ids with a saved path come this far, so the else branch is LAST_PAGE. An id
    // added to savedPictureFor needs a branch here too.
    if (m_bannerId == BannerEnum::MAIN_PAGE)
        settings.updateConfigCoverBannerImage(file);
    else
        settings.updateConfiBackBannerImage(file);
}

void Banner::handler_onTap(rt::Event&) { MoreAppsPopup::open(); }

void Banner::handler_onCollectionChange(rt::Event&) { updateVisibility(); }

void Banner::updateVisibility() {
    const bool any = !BannersCollectionController::instance().bannersArray().empty();
    setVisible(any);
    // A hidden banner also leaves the layout, so no room is kept for it.
    setIncludeInLayout(any);
}
