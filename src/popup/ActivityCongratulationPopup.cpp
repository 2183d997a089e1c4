/*
 * Builds the whole tree of pictures in the constructor, then fills in what depends on the award
 * once creation is complete. The two static lookups turn the level and the activity into picture
 * accessors, and handler_onCreationComplete is where they are called, so a type set after that
 * event no longer changes what is shown. The container's size comes from updateDisplayList, and
 * the handler reads it back to place the award picture and the share button inside the frame.
 */
#include "popup/ActivityCongratulationPopup.h"
#include <algorithm>
#include "Config.h"
#include "controller/SoundEffectController.h"
#include "enum/AchievementsEnum.h"
#include "enum/AwardImageType.h"
#include "enum/AwardType.h"
#include "enum/EmbededResources.h"
#include "runtime/display/Easing.h"
#include "runtime/ui/ComponentEvent.h"

std::optional<ActivityCongratulationPopup::Award> ActivityCongratulationPopup::awardFor(const std::string& awardType,
                                                                                       const std::string& activityType) {
    // An unknown level leaves all three flags false, so every activity, puzzles included, falls
    // through to the empty result.
    const bool good = awardType == AwardType::GOOD_AWARD, great = awardType == AwardType::GREAT_AWARD,
               excellent = awardType == AwardType::EXCELLENT_AWARD;
    if (activityType == AchievementsEnum::instance().PUFF_STRIKER) {
        if (good) return Award{{"AwardPuffBaby", &EmbededResources::AwardPuffBaby}, AwardImageType::PUFF_BRONZE};
        if (great) return Award{{"AwardPuffTeen", &EmbededResources::AwardPuffTeen}, AwardImageType::PUFF_SILVER};
        if (excellent) return Award{{"AwardPuffAdult", &EmbededResources::AwardPuffAdult}, AwardImageType::PUFF_GOLD};
    } else if (activityType == AchievementsEnum::instance().PUZZLES) {
        // Puzzles have one picture for all three levels, while the smart detective has one for the
        // excellent level alone: a good award there returns nullopt and the popup shows the frame
        // without a picture.
        if (good || great || excellent)
            return Award{{"AwardPuzzlesGold", &EmbededResources::AwardPuzzlesGold}, AwardImageType::PUZZLE_GOLD};
    } else if (activityType == AchievementsEnum::instance().SMART_DETECTIVE) {
        if (excellent)
            return Award{{"AwardSmartDetective", &EmbededResources::AwardSmartDetective}, AwardImageType::SMART_GOLD};
    }
    return std::nullopt;
}

ActivityCongratulationPopup::Picture ActivityCongratulationPopup::frameFor(const std::string& awardType) {
    if (awardType == AwardType::GREAT_AWARD) return {"ActivityPopupGreat", &EmbededResources::ActivityPopupGreat};
    if (awardType == AwardType::EXCELLENT_AWARD)
        return {"ActivityPopupExcellent", &EmbededResources::ActivityPopupExcellent};
    // The good level is not tested by name; it lands here with the unknown ones. There is thus a
    // frame for any string, and the caller may use the result without a check.
    return {"ActivityPopupGood", &EmbededResources::ActivityPopupGood};
}

ActivityCongratulationPopup::ActivityCongratulationPopup() {
    setName("activityCongratulationPopup");
    m_popupContainer = std::make_shared<rt::Group>();
    m_popupContainer->setName("popupContainer");
    // updateDisplayList sets the size and position by hand, so the parent's layout must leave the
    // container alone.
    m_popupContainer->setIncludeInLayout(false);
    m_activePopup = std::make_shared<rt::Image>();
    m_activePopup->setName("activePopup");
    m_activePopup->setPercentWidth(100);
    m_activePopup->setPercentHeight(100);
    m_awardImage = std::make_shared<rt::Image>();
    m_awardImage->setName("awardImage");
    m_awardImage->setScaleMode(rt::Image::LETTERBOX);
    // Hidden until the handler has found a picture for it.
    m_awardImage->setVisible(false);
    m_shareFacebookBtn = std::make_shared<rt::Image>(EmbededResources::ActivityShare());
    m_shareFacebookBtn->setName("shareFacebookBtn");
    m_popupContainer->addChild(m_activePopup);
    m_popupContainer->addChild(m_awardImage);
    m_popupContainer->addChild(m_shareFacebookBtn);
    addChild(m_popupContainer);
    m_btnClose = std::make_shared<rt::Image>(EmbededResources::ActivityCloseBtn());
    m_btnClose->setName("btnClose");
    m_btnClose->setIncludeInLayout(false);
    addChild(m_btnClose);
    m_btnClose->addEventListener(Config::instance().touchEventType(), this, &ActivityCongratulationPopup::handler_onClose);

    // The effect has no target yet; the handler gives it one just before playing it.
    m_rotate3DY = std::make_shared<rt::Rotate3D>();
    m_rotate3DY->setAngleYFrom(0);
    m_rotate3DY->setAngleYTo(360);
    m_rotate3DY->setDuration(TURN_SECONDS);
    m_rotate3DY->setEasing(&rt::Easing::cubicOut);
    setShowEffect(std::make_shared<rt::Fade>(0, 1, FADE_SECONDS));
    setRemovedEffect(std::make_shared<rt::Fade>(1, 0, FADE_SECONDS));
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &ActivityCongratulationPopup::handler_onCreationComplete);
}

void ActivityCongratulationPopup::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    // The smaller ratio lets the frame fit both ways. At 2048 x 1152 the ratios are 2 and 1.5, so
    // k is 1.5 and the frame is 900 x 960 at (574, 96).
    const double k = std::min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    const double fw = FRAME_WIDTH * k, fh = FRAME_HEIGHT * k;
    m_popupContainer->setWidth(fw);
    m_popupContainer->setHeight(fh);
    m_popupContainer->setPosition((width - fw) / 2, (height - fh) / 2);
    const double close = CLOSE_SIZE * k;
    m_btnClose->setWidth(close);
    m_btnClose->setHeight(close);
    // The margins are shares of the popup's real width and height, not of the scaled design, so
    // the button keeps to the popup's edge when the proportions differ from 4:3. At 2048 x 1152 it
    // is 144 wide and starts at x 1842.56, y 92.16.
    m_btnClose->setPosition(width - 0.03 * width - close, 0.08 * height);
    m_shareFacebookBtn->setWidth(SHARE_WIDTH * k);
    m_shareFacebookBtn->setHeight(SHARE_HEIGHT * k);
}

void ActivityCongratulationPopup::handler_onCreationComplete(rt::Event& e) {
    // An event that belongs to another object, such as a child, must not set the award up.
    if (e.target() != this) return;
    m_activePopup->setSource(frameFor(m_awardType).source());
    const auto award = awardFor(m_awardType, m_activityType);
    if (award) {
        m_awardImage->setSource(award->picture.source());
        m_awardImageName = award->imageName;
    }
    m_awardImage->setVisible(award.has_value());
    const double fw = m_popupContainer->width(), fh = m_popupContainer->height();
    // The side is a share of the frame's width. With a 900 x 960 frame it is 252, and the left
    // edge at 0.36 * 900 = 324 puts the picture's centre at 450, the middle of the frame.
    const double side = AWARD_SIZE * fw;
    m_awardImage->setWidth(side);
    m_awardImage->setHeight(side);
    m_awardImage->setPosition(0.36 * fw, 0.37 * fh);
    m_shareFacebookBtn->setPosition(0.36 * fw, 0.8 * fh);
    // Without an award there is nothing to turn, and m_awardImageName stays empty.
    if (award) {
        m_rotate3DY->setTarget(m_awardImage);
        m_rotate3DY->play();
    }
}

void ActivityCongratulationPopup::handler_onClose(rt::Event&) { SoundEffectController::instance().playClick(); }
