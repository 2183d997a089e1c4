/*
 * Sizes a cloud picture and its pull tab in two modes. setup() stores the mode, and showCloud()
 * and hideCloud() swap the tab's picture; all three end in sizeParts(), which waits until the
 * cloud has a picture size. The static prefetch() shares partSizes() with it, so pictures are
 * requested ahead at the sizes shown later. In full-text mode the cloud's size comes from outside,
 * so updateDisplayList() runs sizeParts() again.
 */
#include "controls/PullImage.h"
#include "Config.h"
#include "controller/PlayModeController.h"
#include "enum/EmbededResources.h"
#include "runtime/display/Raster.h"
#include "runtime/display/RasterPrefetch.h"

PullImage::PullImage() {
    setName("cloud");
    m_image = std::make_shared<rt::Image>();
    m_image->setName("image");
    m_image->setScaleMode(rt::Image::LETTERBOX);
    m_image->setMouseEnabled(false);
    m_pullArea = std::make_shared<rt::Group>();
    m_pullArea->setName("pullArea");
    m_pullImage = std::make_shared<rt::Image>();
    m_pullImage->setName("pullImage");
    m_pullArea->addChild(m_pullImage);
    addChild(m_image);
    addChild(m_pullArea);
}

void PullImage::setup(rt::PictureSourcePtr cloud, bool fullText, rt::Point pullPoint, double stageHeight) {
    m_fullText = fullText;
    m_pullPoint = pullPoint;
    m_stageHeight = stageHeight;
    m_image->setSource(std::move(cloud));
    m_image->setScaleMode(fullText ? rt::Image::STRETCH : rt::Image::LETTERBOX);
    if (!fullText) {
        // Clear a stretch from "Read myself": this cloud sizes itself.
        setWidth(NONE);
        setHeight(NONE);
    }
    // The tab may have no picture yet. The cloud is sized all the same, and showCloud() or
    // hideCloud() sizes the tab later.
    sizeParts();
}

void PullImage::showCloud() {
    PlayModeController::instance().setIsCloudShowed(true);
    m_pullImage->setSource(EmbededResources::hideBitmap());
    // Measured again because the new tab picture may differ in size, and the tab's place depends
    // on its height.
    sizeParts();
}

void PullImage::hideCloud() {
    PlayModeController::instance().setIsCloudShowed(false);
    m_pullImage->setSource(EmbededResources::showBitmap());
    sizeParts();
}

void PullImage::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    m_image->setActualSize(width, height);
    m_image->setPosition(0, 0);
    // The stretched cloud of "Read myself" knows its size only now.
    if (m_fullText) sizeParts();
}

// The caller must make sure that ph is above 0 in the one-line modes, where it is a divisor. With
// a stage 800 high and a cloud of 1000 x 400, k is 200 / 400 = 0.5: the cloud becomes 500 x 200
// and a tab of 60 x 40 becomes 30 x 20.
PullImage::PartSizes PullImage::partSizes(double pw, double ph, double tw, double th, bool fullText, double fullWidth,
                                          double fullHeight, double stageHeight) {
    PartSizes s;
    if (fullText) {
        s.cloudWidth = fullWidth;
        s.cloudHeight = fullHeight;
        s.tabWidth = 0.05 * Config::instance().applicationWidth();
        // A tab without a picture has width 0, which must not become a divisor.
        s.tabHeight = tw > 0 ? s.tabWidth * th / tw : 0;
        return s;
    }
    const double k = stageHeight * 0.25 / ph;
    s.cloudWidth = k * pw;
    s.cloudHeight = stageHeight * 0.25;
    s.tabWidth = tw * k;
    s.tabHeight = th * k;
    return s;
}

void PullImage::prefetch(const rt::PictureSourcePtr& cloud, bool fullText, double fullWidth, double fullHeight,
                         double stageHeight) {
    if (!cloud || !cloud->valid() || cloud->naturalWidth() <= 0 || cloud->naturalHeight() <= 0) return;
    const auto side = [](double v) { return rt::Raster::clampedSide(v, rt::Raster::MAX_REQUEST); };
    auto& prefetch = rt::RasterPrefetch::instance();
    const double pw = cloud->naturalWidth(), ph = cloud->naturalHeight();
    // The tab sizes are passed as 0 because only the cloud's part of the result is used here.
    const PartSizes c = partSizes(pw, ph, 0, 0, fullText, fullWidth, fullHeight, stageHeight);
    prefetch.prefetch(cloud, side(c.cloudWidth), side(c.cloudHeight));
    // Both pictures are prepared, since either can be the next one shown.
    for (const auto& tab : {EmbededResources::hideBitmap(), EmbededResources::showBitmap()}) {
        if (!tab || !tab->valid() || tab->naturalWidth() <= 0) continue;
        const PartSizes s = partSizes(pw, ph, tab->naturalWidth(), tab->naturalHeight(), fullText, fullWidth, fullHeight, stageHeight);
        prefetch.prefetch(tab, side(s.tabWidth), side(s.tabHeight));
    }
}

void PullImage::sizeParts() {
    const double pw = m_image->sourceWidth(), ph = m_image->sourceHeight();
    if (pw <= 0 || ph <= 0) return;
    const double tabW = m_pullImage->sourceWidth(), tabH = m_pullImage->sourceHeight();
    const PartSizes s = partSizes(pw, ph, tabW, tabH, m_fullText, width(), height(), m_stageHeight);
    if (m_fullText) {
        const double w = width(), h = height();
        // Scales the tab point from picture pixels to the stretched cloud: a picture 2000 wide
        // shown 1000 wide gives 1680 x 1000 / 2000 - 20 = 820.
        m_pullArea->setPosition(LARGE_TAB_X * w / pw - 20, LARGE_TAB_Y * h / ph - 20);
        if (tabW > 0) {
            m_pullImage->setWidth(s.tabWidth);
            m_pullImage->setHeight(s.tabHeight);
        }
        return;
    }
    // Turns picture pixels into displayed ones. At k = 0.5 and a cloud 200 high, a pull point x of
    // 300 lands at 150 and a tab 20 high gets its top at 200 - 0.5 - 20 = 179.5.
    const double k = m_stageHeight * 0.25 / ph;
    setWidth(s.cloudWidth);
    setHeight(s.cloudHeight);
    if (tabW > 0) {
        m_pullImage->setWidth(s.tabWidth);
        m_pullImage->setHeight(s.tabHeight);
    }
    // The tab's bottom edge k pixels above the cloud's bottom.
    m_pullArea->setPosition(m_pullPoint.x * k, m_stageHeight * 0.25 - k - s.tabHeight);
}
