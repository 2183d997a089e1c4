#pragma once
#include <string>
#include <vector>
#include "runtime/display/PictureSource.h"
#include "runtime/display/Point.h"
#include "runtime/display/TimelineClip.h"
#include "vo/DependencyRuleVO.h"
#include "vo/DragRuleVO.h"
#include "vo/HideRuleVO.h"
#include "vo/ScriptEntryVO.h"
#include "vo/ToggleRuleVO.h"

// One page record of the book: its clips, its cloud and its script. The
// clips belong to the book for the whole run; the page and the blowing
// activity borrow them.
class PageVO {
public:
    const std::string& name() const { return m_name; }
    void setName(std::string v) { m_name = std::move(v); }
    const rt::TimelineClipPtr& background() const { return m_background; }
    void setBackground(rt::TimelineClipPtr v) { m_background = std::move(v); }
    const rt::TimelineClipPtr& scene() const { return m_scene; }
    void setScene(rt::TimelineClipPtr v) { m_scene = std::move(v); }
    // Set once the page has been fitted to the screen; fitting is done once a run.
    bool objectsWereCorrected() const { return m_objectsWereCorrected; }
    void setObjectsWereCorrected(bool v) { m_objectsWereCorrected = v; }
    const rt::PictureSourcePtr& twoLineCloudImage() const { return m_twoLineCloudImage; }
    void setTwoLineCloudImage(rt::PictureSourcePtr v) { m_twoLineCloudImage = std::move(v); }
    // "center", "left" or "right".
    const std::string& textAlign() const { return m_textAlign; }
    void setTextAlign(std::string v) { m_textAlign = std::move(v); }
    // In pixels of the cloud picture.
    const rt::Point& pullImagePoint() const { return m_pullImagePoint; }
    void setPullImagePoint(rt::Point v) { m_pullImagePoint = v; }

    const std::vector<std::string>& interactiveObjects() const { return m_interactiveObjects; }
    void setInteractiveObjects(std::vector<std::string> v) { m_interactiveObjects = std::move(v); }
    // Entry i is the sound of interactive object i, below "assets/sound/"; may be shorter.
    const std::vector<std::string>& interactiveSounds() const { return m_interactiveSounds; }
    void setInteractiveSounds(std::vector<std::string> v) { m_interactiveSounds = std::move(v); }
    const std::vector<HideRuleVO>& hiddenObjects() const { return m_hiddenObjects; }
    void setHiddenObjects(std::vector<HideRuleVO> v) { m_hiddenObjects = std::move(v); }
    const std::vector<std::string>& onePLayedObjects() const { return m_onePLayedObjects; }
    void setOnePLayedObjects(std::vector<std::string> v) { m_onePLayedObjects = std::move(v); }
    const std::vector<std::string>& notClickedObjects() const { return m_notClickedObjects; }
    void setNotClickedObjects(std::vector<std::string> v) { m_notClickedObjects = std::move(v); }
    // The states change with taps and last for the run.
    const std::vector<ToggleRuleVO>& toggleIntercticeObjects() const { return m_toggleIntercticeObjects; }
    void setToggleIntercticeObjects(std::vector<ToggleRuleVO> v) { m_toggleIntercticeObjects = std::move(v); }
    const std::vector<DragRuleVO>& dragAndDropObject() const { return m_dragAndDropObject; }
    void setDragAndDropObject(std::vector<DragRuleVO> v) { m_dragAndDropObject = std::move(v); }
    const std::vector<DependencyRuleVO>& dependedClips() const { return m_dependedClips; }
    void setDependedClips(std::vector<DependencyRuleVO> v) { m_dependedClips = std::move(v); }
    // The command list the book plays by itself in "Autoplay".
    const std::vector<ScriptEntryVO>& animationClips() const { return m_animationClips; }
    void setAnimationClips(std::vector<ScriptEntryVO> v) { m_animationClips = std::move(v); }

private:
    std::string m_name;
    rt::TimelineClipPtr m_background;
    rt::TimelineClipPtr m_scene;
    bool m_objectsWereCorrected = false;
    rt::PictureSourcePtr m_twoLineCloudImage;
    std::string m_textAlign = "center";
    rt::Point m_pullImagePoint;
    std::vector<std::string> m_interactiveObjects;
    std::vector<std::string> m_interactiveSounds;
    std::vector<HideRuleVO> m_hiddenObjects;
    std::vector<std::string> m_onePLayedObjects;
    std::vector<std::string> m_notClickedObjects;
    std::vector<ToggleRuleVO> m_toggleIntercticeObjects;
    std::vector<DragRuleVO> m_dragAndDropObject;
    std::vector<DependencyRuleVO> m_dependedClips;
    std::vector<ScriptEntryVO> m_animationClips;
};
