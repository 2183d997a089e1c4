#pragma once
#include <memory>
#include <string>
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TimelineClip.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

// The cover's way back into a reading left in the middle: a picture of the
// page where it was left (its background and scene at their first frame, as
// the page shows them at 16:10) in a white frame, with a play mark in the
// colour of the mode's own menu button. The whole button takes the tap.
//
// The page's two clips are made for the button from their documents (the
// book's own ones are lent to the page view), once per page shown, and
// drawn from one cached bitmap.
class GoOnButton : public rt::Group {
public:
    // The frame picture's size and its open window, in the picture's units.
    static constexpr double FRAME_WIDTH = 340, FRAME_HEIGHT = 232;
    static constexpr double WINDOW_X = 14, WINDOW_Y = 14, WINDOW_WIDTH = 312, WINDOW_HEIGHT = 195;
    // The play mark's size as a part of the button's height.
    static constexpr double MARK_SHARE = 0.36;

    GoOnButton();

    // Shows the page at index (0 to 9) with the mark of the play mode.
    void show(int pageIndex, const std::string& playMode);

    int pageIndex() const { return m_pageIndex; }
    const std::string& playMode() const { return m_playMode; }
    const std::shared_ptr<rt::DisplayObjectContainer>& thumbnail() const { return m_thumbnail; }
    const rt::ImagePtr& mark() const { return m_mark; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    void fitThumbnail();

    std::shared_ptr<rt::DisplayObjectContainer> m_thumbnail;
    rt::TimelineClipPtr m_background, m_scene;
    rt::ImagePtr m_frame, m_mark;
    int m_pageIndex = -1;
    std::string m_playMode;
};
