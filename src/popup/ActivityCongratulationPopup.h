#pragma once
#include <memory>
#include <optional>
#include <string>
#include "runtime/core/Event.h"
#include "runtime/display/PictureSource.h"
#include "runtime/ui/Fade.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Rotate3D.h"

// The award shown when an activity is finished: a frame that says the
// level (good, great, excellent) and, in it, the activity's award picture
// turning about its upright axis, with the close button at the popup's top
// right. Its owner sets awardType and activityType before it is shown;
// when its creation is complete it chooses the frame and the picture, and
// awardImageName (the picture's id for a share post) is known from then on.
// It fades in when shown and out when removed. The close button clicks by
// itself; closing is its owner's work.
//
// The frame lies centred in the popup, sized in a 1024 x 768 design scaled
// by min(width / 1024, height / 768). The share button has no handler of
// its own: its owner shares the award (behind the parental gate).
class ActivityCongratulationPopup : public rt::Group {
public:
    static constexpr double DESIGN_WIDTH = 1024, DESIGN_HEIGHT = 768;
    static constexpr double FRAME_WIDTH = 600, FRAME_HEIGHT = 640;
    static constexpr double CLOSE_SIZE = 96;
    static constexpr double SHARE_WIDTH = 240, SHARE_HEIGHT = 96;
    static constexpr double AWARD_SIZE = 0.28; // of the frame's width
    static constexpr double FADE_SECONDS = 0.3;
    static constexpr double TURN_SECONDS = 1.6;

    // A registry picture: its name and its accessor (which follows the art set).
    struct Picture {
        const char* name;
        rt::PictureSourcePtr (*source)();
    };
    // An award picture and the id a share post sends for it.
    struct Award {
        Picture picture;
        const char* imageName;
    };
    // The picture of a level in an activity (by achievement id); none for
    // the combinations no activity gives.
    static std::optional<Award> awardFor(const std::string& awardType, const std::string& activityType);
    // The frame of a level; the good one (the default level's) for an unknown level.
    static Picture frameFor(const std::string& awardType);

    ActivityCongratulationPopup();

    void setAwardType(const std::string& awardType) { m_awardType = awardType; }
    void setActivityType(const std::string& activityType) { m_activityType = activityType; }
    const std::string& awardImageName() const { return m_awardImageName; }

    const rt::GroupPtr& popupContainer() const { return m_popupContainer; }
    const rt::ImagePtr& activePopup() const { return m_activePopup; }
    const rt::ImagePtr& awardImage() const { return m_awardImage; }
    const rt::ImagePtr& btnClose() const { return m_btnClose; }
    const rt::ImagePtr& shareFacebookBtn() const { return m_shareFacebookBtn; }
    const std::shared_ptr<rt::Rotate3D>& rotate3DY() const { return m_rotate3DY; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    void handler_onCreationComplete(rt::Event& e);
    void handler_onClose(rt::Event& e);

    std::string m_awardType = "goodAward";
    std::string m_activityType = "hufAndPufActivity";
    std::string m_awardImageName;
    rt::GroupPtr m_popupContainer;
    rt::ImagePtr m_activePopup, m_awardImage, m_btnClose, m_shareFacebookBtn;
    std::shared_ptr<rt::Rotate3D> m_rotate3DY;
};
