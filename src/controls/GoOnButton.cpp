/*
 * Shows a still, small copy of a book page with a frame and a mode mark over it. show() loads the
 * page's two clips when the page changes, picks the mark and fits the clips into the frame's
 * window in the frame picture's own units. updateDisplayList then scales that finished thumbnail
 * to the button's real size, so a resize needs no new fitting.
 */
#include "controls/GoOnButton.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "enum/BookPlayMode.h"
#include "enum/EmbededResources.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/RasterPrefetch.h"
#include "runtime/display/TimelineClip.h"

namespace {

// A picture holds still: every clip of it at its first frame, stopped.
void holdStill(rt::DisplayObject& object) {
    // A nested clip has a timeline of its own, so stopping the outer one is not enough. The clip
    // goes to its first frame before its children are visited.
    if (auto* clip = dynamic_cast<rt::TimelineClip*>(&object)) clip->gotoAndStop(1);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children()) holdStill(*child);
}

rt::PictureSourcePtr markFor(const std::string& mode) {
    if (mode == BookPlayMode::AUTOPLAY) return EmbededResources::goOnAutoplayMark();
    if (mode == BookPlayMode::READ_MYSELF) return EmbededResources::goOnReadMyselfMark();
    // Any mode other than the two above gets this mark.
    return EmbededResources::goOnListenAndPlayMark();
}

} // namespace

GoOnButton::GoOnButton() {
    setName("btnGoOn");
    // The parts take no taps themselves, so a tap has the button as its target.
    setMouseChildren(false);
    m_thumbnail = std::make_shared<rt::DisplayObjectContainer>();
    m_thumbnail->setName("goOnPage");
    // Seventeen objects on page 9: one bitmap, not a draw of each part.
    m_thumbnail->setCacheAsBitmap(true);
    m_frame = std::make_shared<rt::Image>(EmbededResources::goOnFrame());
    m_frame->setName("goOnFrame");
    m_frame->setIncludeInLayout(false);
    m_mark = std::make_shared<rt::Image>();
    m_mark->setName("goOnMark");
    m_mark->setIncludeInLayout(false);
    addChild(m_thumbnail);
    addChild(m_frame);
    addChild(m_mark);
}

void GoOnButton::show(int pageIndex, const std::string& playMode) {
    // The same page with another mode keeps its clips and changes just the mark. The index starts
    // at -1, so the first call loads even for page 0.
    if (pageIndex != m_pageIndex) {
        m_thumbnail->removeChildren();
        // Clip paths count pages from 1: index 8 loads the clips of page 9.
        const int number = pageIndex + 1;
        m_background = rt::ClipLoader::load(Book::clipPath(number, false));
        m_scene = rt::ClipLoader::load(Book::clipPath(number, true));
        holdStill(*m_background);
        holdStill(*m_scene);
        m_thumbnail->addChild(m_background);
        m_thumbnail->addChild(m_scene);
        m_pageIndex = pageIndex;
    }
    m_playMode = playMode;
    m_mark->setSource(markFor(playMode));
    fitThumbnail();
    invalidateDisplayList();
}

void GoOnButton::fitThumbnail() {
    if (!m_background || !m_scene) return;
    // The page as a 16:10 screen shows it: the background by the cover
    // rule, the scene by the contain rule, in the frame's window.
    const double w = WINDOW_WIDTH, h = WINDOW_HEIGHT;
    const auto place = [](rt::TimelineClip& clip, const rt::Bounds& r) {
        clip.setPosition(r.x, r.y);
        clip.setWidth(r.width);
        clip.setHeight(r.height);
    };
    // A clip without a nominal size has no proportions to fit by and is left as it was loaded.
    if (m_background->nominalWidth() > 0 && m_background->nominalHeight() > 0)
        place(*m_background, Page::coverRect(w, h, m_background->nominalWidth(), m_background->nominalHeight()));
    if (m_scene->nominalWidth() > 0 && m_scene->nominalHeight() > 0)
        place(*m_scene, Page::containRect(w, h, m_scene->nominalWidth(), m_scene->nominalHeight()));
}

void GoOnButton::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    // At 170 x 116 both factors are 0.5, which puts the thumbnail at (7, 7).
    const double kx = width / FRAME_WIDTH, ky = height / FRAME_HEIGHT;
    m_thumbnail->setPosition(WINDOW_X * kx, WINDOW_Y * ky);
    m_thumbnail->setScaleX(kx);
    m_thumbnail->setScaleY(ky);
    m_frame->setPosition(0, 0);
    m_frame->setWidth(width);
    m_frame->setHeight(height);
    // In the picture's lower right corner, clear of the frame.
    const double mark = MARK_SHARE * height;
    m_mark->setPosition((WINDOW_X + WINDOW_WIDTH - 6) * kx - mark, (WINDOW_Y + WINDOW_HEIGHT - 6) * ky - mark);
    m_mark->setWidth(mark);
    m_mark->setHeight(mark);
    // Comes after the thumbnail's position and scale are set, so the prefetch sees their new
    // values.
    if (stage()) rt::RasterPrefetch::instance().prefetch(*m_thumbnail, globalMatrix());
}
