#pragma once
#include "runtime/display/Point.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

// The text cloud with its pull tab. In the one-line modes the page's own
// cloud is a quarter of the stage high, the tab hanging at the pull point;
// in "Read myself" the large cloud is stretched over the page by the page,
// the tab at the big cloud's tab point. showCloud() and hideCloud() keep
// the shown state in PlayModeController and turn the tab's arrow.
class PullImage : public rt::Group {
public:
    // The big cloud's tab point, in pixels of the large cloud picture.
    static constexpr double LARGE_TAB_X = 1680;
    static constexpr double LARGE_TAB_Y = 1200;

    PullImage();

    // The cloud picture and the mode's placement; the one-line modes size the cloud at once.
    void setup(rt::PictureSourcePtr cloud, bool fullText, rt::Point pullPoint, double stageHeight);
    void showCloud();
    void hideCloud();
    // The cloud's picture and both tab pictures rasterised on the worker at
    // the sizes setup() will give them (fullWidth x fullHeight: the page's
    // stretch in "Read myself"), so the page's first frame does not.
    static void prefetch(const rt::PictureSourcePtr& cloud, bool fullText, double fullWidth, double fullHeight,
                         double stageHeight);

    const rt::ImagePtr& image() const { return m_image; }
    const rt::GroupPtr& pullArea() const { return m_pullArea; }
    const rt::ImagePtr& pullImage() const { return m_pullImage; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    struct PartSizes {
        double cloudWidth = 0, cloudHeight = 0, tabWidth = 0, tabHeight = 0;
    };
    // The cloud of pw x ph and its tab of tw x th as the mode sizes them
    // (fullWidth x fullHeight: the stretched cloud's size, "Read myself" only).
    static PartSizes partSizes(double pw, double ph, double tw, double th, bool fullText, double fullWidth,
                               double fullHeight, double stageHeight);
    void sizeParts();

    rt::ImagePtr m_image;
    rt::GroupPtr m_pullArea;
    rt::ImagePtr m_pullImage;
    bool m_fullText = false;
    rt::Point m_pullPoint;
    double m_stageHeight = 0;
};
