#pragma once
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

// The activity screen. Its menu and activity pages come with the activities;
// until then it holds only the way home, so a reader who opens it is never
// left on an empty screen with no way back. The button lies where the last
// page has its own, in the same 1600 x 1000 frame scaled to the view.
class ActivityView : public rt::Group {
public:
    static constexpr double FRAME_WIDTH = 1600, FRAME_HEIGHT = 1000;

    ActivityView();

    const rt::ImagePtr& btnHome() const { return m_btnHome; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    void handler_onHome(rt::Event& e);

    rt::ImagePtr m_btnHome;
};
