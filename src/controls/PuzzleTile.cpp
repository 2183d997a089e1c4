/*
 * Switches a jigsaw piece between loose and placed size and turns a press followed by a move into
 * a drag. Size changes end in showAt, which resizes the inner picture and leaves the group
 * unscaled. setScale has to run before setPuzzleVO, which multiplies the cell's centre by that
 * scale; validPlace and checkNewPoses then work from the scaled centre. The press stores the grab
 * point from which the move handler offsets the drag image.
 */
#include "controls/PuzzleTile.h"
#include <cmath>
#include <cstdlib>
#include "runtime/display/Stage.h"
#include "runtime/ui/DragEvent.h"
#include "runtime/ui/DragManager.h"
#include "runtime/ui/DragSource.h"

PuzzleTile::PuzzleTile() {
    setName("puzzleTile");
    setMinWidth(0);
    setMinHeight(0);
    m_puzzleImage = std::make_shared<rt::Image>();
    m_puzzleImage->setName("puzzleImage");
    addChild(m_puzzleImage);
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PuzzleTile::handler_onMouseDown);
    addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &PuzzleTile::handler_onMouseMove);
    addEventListener(rt::DragEvent::DRAG_COMPLETE, this, &PuzzleTile::handler_onDragComplete);
}

void PuzzleTile::setImage(const std::string& path) {
    m_imagePath = path;
    m_puzzleImage->setSourcePath(path);
    showAt(m_shownScale);
}

void PuzzleTile::setScale(double s) {
    m_scale = s;
    showAt(m_shownScale);
}

// The centre is scaled inside the shared cell itself, so linking the same cell again scales it
// again: x 130 at scale 1.5 becomes 195, then 292.5. The piece must already be owned by a
// shared_ptr for shared_from_this. Null only drops the link.
void PuzzleTile::setPuzzleVO(std::shared_ptr<PuzzleVO> vo) {
    m_puzzleVO = std::move(vo);
    if (!m_puzzleVO) return;
    m_puzzleVO->puzzleTile = std::static_pointer_cast<PuzzleTile>(shared_from_this());
    m_puzzleVO->centerPoint = {m_puzzleVO->centerPoint.x * m_scale, m_puzzleVO->centerPoint.y * m_scale};
}

void PuzzleTile::showAt(double factor) {
    // Stored first, because tileWidth and tileHeight read it.
    m_shownScale = factor;
    m_puzzleImage->setWidth(tileWidth());
    m_puzzleImage->setHeight(tileHeight());
}

void PuzzleTile::setDefaultState() { showAt(DRAG_SCALE); }

rt::Point PuzzleTile::validPlace() const {
    if (!m_puzzleVO) return {};
    // Centre to corner: a scaled centre x of 195 and a picture 200 wide at scale 1.5 give 195 -
    // 150 = 45.
    return {m_puzzleVO->centerPoint.x - imageWidth() * m_scale / 2,
            m_puzzleVO->centerPoint.y - imageHeight() * m_scale / 2};
}

void PuzzleTile::setOnTheValidPlace(rt::DisplayObjectContainer& board) {
    board.addChild(shared_from_this());
    const rt::Point place = validPlace();
    setPosition(place.x, place.y);
    showAt(1);
}

void PuzzleTile::setToMovedPlace(rt::Point position) { setPosition(position.x, position.y); }

bool PuzzleTile::checkNewPoses(rt::Point boardPosition, int tolerance) const {
    if (!m_puzzleVO) return false;
    // Truncated to whole pixels, and the comparison is strict: a target of 45.7 counts as 45, so
    // tolerance 20 accepts x above 25 and below 65.
    const double tx = std::trunc(m_puzzleVO->centerPoint.x - imageWidth() * m_scale / 2);
    const double ty = std::trunc(m_puzzleVO->centerPoint.y - imageHeight() * m_scale / 2);
    return std::abs(boardPosition.x - tx) < tolerance && std::abs(boardPosition.y - ty) < tolerance;
}

void PuzzleTile::handler_onMouseDown(rt::MouseEvent& e) {
    m_grab = globalToLocal(e.stagePoint());
    // From loose to placed size: a press 31 pixels in becomes trunc(31 / 0.6) = 51.
    m_dragX = static_cast<int>(std::trunc(m_grab.x / DRAG_SCALE));
    m_dragY = static_cast<int>(std::trunc(m_grab.y / DRAG_SCALE));
    m_armed = true;
}

void PuzzleTile::handler_onMouseMove(rt::MouseEvent& e) {
    if (!m_armed || !m_puzzleVO || m_puzzleVO->movedSuccessfull) return;
    // Only while the pointer that pressed this piece is still down: an armed
    // piece under a mouse that merely hovers does not start a drag.
    auto* s = stage();
    auto pressed = s ? s->pressedObject() : nullptr;
    // The pressed object may be the picture inside the group, hence the contains check.
    if (!pressed || (pressed.get() != this && !contains(pressed.get()))) return;
    if (m_dragging) return; // the moves of its own drag
    auto self = std::static_pointer_cast<PuzzleTile>(shared_from_this());
    auto source = std::make_shared<rt::DragSource>();
    source->addData(std::any(self), DRAG_FORMAT);
    auto image = std::make_shared<rt::Image>();
    image->setName("puzzleDragImage");
    image->setSourcePath(m_imagePath);
    image->setWidth(imageWidth() * m_scale);
    image->setHeight(imageHeight() * m_scale);
    // The placed-size picture keeps the grabbed point under the pointer, so
    // it shows where the piece lands when let go.
    const rt::Point pointer = globalToLocal(e.stagePoint());
    // Raised before doDrag, so a move arriving during that call cannot start a second drag.
    m_dragging = true;
    rt::DragManager::instance().doDrag(self, source, e.stagePoint(), image, pointer.x - m_dragX,
                                       pointer.y - m_dragY, DRAG_IMAGE_ALPHA);
}

// The piece stays armed; lowering this flag is what lets a loose piece be dragged again.
void PuzzleTile::handler_onDragComplete(rt::DragEvent&) { m_dragging = false; }
