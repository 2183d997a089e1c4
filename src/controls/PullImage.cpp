/*
 * Lays out a cloud picture and its pull tab in one of two ways, chosen by setup(). Without full
 * text the cloud takes its size from the stage height; with it, the size comes from outside and
 * the tab is placed on each display list update. Both ways end in sizeParts(), which is run again
 * whenever a picture or size changes.
 */
#include "controls/PullImage.h"
#include "Config.h"
#include "controller/PlayModeController.h"
#include "enum/EmbededResources.h"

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
    // The source is set before sizeParts() runs, because all scaling starts from the picture's own
    // size.
    m_image->setSource(std::move(cloud));
    m_image->setScaleMode(fullText ? rt::Image::STRETCH : rt::Image::LETTERBOX);
    if (!fullText) {
        // Clear a stretch from "Read myself": this cloud sizes itself.
        setWidth(NONE);
        setHeight(NONE);
    }
    sizeParts();
}

void PullImage::showCloud() {
    PlayModeController::instance().setIsCloudShowed(true);
    // The hide and show pictures may differ in size, so the tab is measured again after the swap.
    m_pullImage->setSource(EmbededResources::hideBitmap());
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

void PullImage::sizeParts() {
    const double pw = m_image->sourceWidth(), ph = m_image->sourceHeight();
    // Without a picture size there is no scale, and the divisions below need one, so the former
    // layout stays.
    if (pw <= 0 || ph <= 0) return;
    const double tabW = m_pullImage->sourceWidth(), tabH = m_pullImage->sourceHeight();
    if (m_fullText) {
        const double w = width(), h = height();
        const double tabWidth = 0.05 * Config::instance().applicationWidth();
        // The tab point scales with each axis on its own: at half the picture's width and height
        // it lands at 840 - 20 = 820 and 600 - 20 = 580.
        m_pullArea->setPosition(LARGE_TAB_X * w / pw - 20, LARGE_TAB_Y * h / ph - 20);
        if (tabW > 0) {
            m_pullImage->setWidth(tabWidth);
            m_pullImage->setHeight(tabWidth * tabH / tabW);
        }
        return;
    }
    // With a stage 800 high and a 1000 x 400 picture, k is 0.5 and the cloud 500 x 200; a tab 40
    // high becomes 20 and sits at y = 200 - 0.5 - 20 = 179.5.
    const double k = m_stageHeight * 0.25 / ph;
    setWidth(k * pw);
    setHeight(m_stageHeight * 0.25);
    const double tabHeight = tabH * k;
    if (tabW > 0) {
        m_pullImage->setWidth(tabW * k);
        m_pullImage->setHeight(tabHeight);
    }
    // The tab's bottom edge k pixels above the cloud's bottom.
    m_pullArea->setPosition(m_pullPoint.x * k, m_stageHeight * 0.25 - k - tabHeight);
}
