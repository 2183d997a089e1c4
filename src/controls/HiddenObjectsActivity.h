#pragma once
#include <memory>
#include <string>
#include <vector>
#include "controls/ActivityPage.h"
#include "controls/HiddenObjectPairs.h"
#include "runtime/core/CallHandle.h"
#include "runtime/display/TimelineClip.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"

namespace rt {
class Event;
class MouseEvent;
class Timer;
} // namespace rt

// "Smart detective": a room of the story in which six pairs of objects are
// mixed up. The help animation shows the way first (3 s after the page is
// built, the play button once it reaches frame 109); then the child taps two
// objects that belong together. A pair found shows both objects found and
// counts; a wrong pair shows both selected for a second. The sixth pair
// sends the one completion, always "excellentAward".
//
// Disposing the page cancels the preview and every pending reset, so
// nothing it started runs once it has gone. A pending reset never undoes a
// later selection or a pair found meanwhile.
class HiddenObjectsActivity : public ActivityPage {
public:
    static constexpr double PREVIEW_MS = 3000;
    static constexpr long long WRONG_PAIR_RESET_MS = 1000;
    static constexpr int HELP_PLAY_BUTTON_FRAME = 109;
    static constexpr double COUNTER_FONT_SHARE = 0.055, MARGIN_SHARE = 0.03;
    static constexpr int NORMAL_FRAME = 1, SELECTED_FRAME = 2, FOUND_FRAME = 3;
    static constexpr const char* SCENE_PATH = "app:/assets/images/clips/activities/SmartObjectsScene.clip.json";
    static constexpr const char* BACKGROUND_PATH = "app:/assets/images/clips/activities/SmartObjectsBG.clip.json";

    HiddenObjectsActivity();
    ~HiddenObjectsActivity() override;

    void refreshActivity() override;
    void dispose() override;

    const rt::GroupPtr& backgroundMC() const { return m_backgroundMC; }
    const rt::GroupPtr& contentMC() const { return m_contentMC; }
    const rt::LabelPtr& lblCount() const { return m_lblCount; }
    const rt::ImagePtr& btnPlayActivity() const { return m_btnPlayActivity; }
    // The room's clips (none before the page is built).
    const rt::TimelineClipPtr& scene() const { return m_scene; }
    const rt::TimelineClipPtr& background() const { return m_background; }
    const HiddenObjectPairs& pairs() const { return m_pairs; }
    const rt::TimelineClipPtr& selected() const { return m_selected; }
    bool takesTaps(const std::string& object) const;

    // A tap on one of the twelve objects.
    void tapObject(const rt::TimelineClipPtr& object);

private:
    rt::TimelineClipPtr object(const std::string& name) const;
    void build(rt::Event& e);
    void setupPairs();
    void startPreview();
    void resetWrongPair(int selection, const rt::TimelineClipPtr& tapped);
    void placeCounter();

    void handler_onObjectTap(rt::MouseEvent& e);
    void handler_onPlayTap(rt::MouseEvent& e);
    void handler_onPreviewEnd(rt::Event& e);
    void handler_onEnterFrame(rt::Event& e);

    rt::GroupPtr m_backgroundMC, m_contentMC;
    rt::LabelPtr m_lblCount;
    rt::ImagePtr m_btnPlayActivity;
    rt::TimelineClipPtr m_scene, m_background, m_help;
    HiddenObjectPairs m_pairs;
    rt::TimelineClipPtr m_selected;
    int m_selection = 0; // counts the selections made, so a late reset knows its own
    std::vector<rt::TimelineClipPtr> m_listening;
    std::unique_ptr<rt::Timer> m_previewTimer;
    std::vector<rt::CallHandle> m_resets;
    bool m_watchingHelp = false;
};
