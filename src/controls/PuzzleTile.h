#pragma once
#include <memory>
#include <string>
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Point.h"
#include "runtime/ui/DragEvent.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "vo/PuzzleVO.h"

// One puzzle piece: a group holding the piece's picture. The group itself is
// never scaled; its picture is sized to the image scale s (placed) or
// s x DRAG_SCALE (loose), so pointer offsets inside the group are the
// pixels the child sees. A press arms the piece and records where it was
// grabbed, expressed at placed size; moving the pressed pointer then starts
// a drag through the drag manager carrying the piece under "img", with a
// separate drag image at placed size. Placed pieces never start a drag.
class PuzzleTile : public rt::Group {
public:
    static constexpr double DRAG_SCALE = 0.6;
    static constexpr double DRAG_IMAGE_ALPHA = 0.75;
    static constexpr const char* DRAG_FORMAT = "img";

    PuzzleTile();

    // The path of the piece's picture (assets/images/puzzle/2/3x3_part12.png).
    void setImage(const std::string& path);
    // The image scale s (a piece's own, not the group's scale, which stays 1).
    void setScale(double s);
    // Links the cell back to this piece and turns its centre into board
    // pixels, so the scale is set first.
    void setPuzzleVO(std::shared_ptr<PuzzleVO> vo);
    const std::shared_ptr<PuzzleVO>& puzzleVO() const { return m_puzzleVO; }

    int dragX() const { return m_dragX; }
    int dragY() const { return m_dragY; }
    bool armed() const { return m_armed; }
    void disarm() { m_armed = false; }

    // Loose: shown at s x DRAG_SCALE.
    void setDefaultState();
    // Placed: moved into the board at its cell's place, shown at s.
    void setOnTheValidPlace(rt::DisplayObjectContainer& board);
    // Loose at a position of the tiles area.
    void setToMovedPlace(rt::Point position);
    // Whether a placed-size corner at this board position is within the
    // tolerance of the cell's target corner.
    bool checkNewPoses(rt::Point boardPosition, int tolerance) const;

    // The picture's own size, and the piece's size as shown now.
    double imageWidth() const { return m_puzzleImage->sourceWidth(); }
    double imageHeight() const { return m_puzzleImage->sourceHeight(); }
    double tileWidth() const { return imageWidth() * m_scale * m_shownScale; }
    double tileHeight() const { return imageHeight() * m_scale * m_shownScale; }
    // Where the placed piece's top-left corner lies in the board.
    rt::Point validPlace() const;
    const rt::ImagePtr& puzzleImage() const { return m_puzzleImage; }

private:
    void showAt(double scale);
    void handler_onMouseDown(rt::MouseEvent& e);
    void handler_onMouseMove(rt::MouseEvent& e);
    void handler_onDragComplete(rt::DragEvent& e);

    rt::ImagePtr m_puzzleImage;
    std::string m_imagePath;
    std::shared_ptr<PuzzleVO> m_puzzleVO;
    double m_scale = 1;
    double m_shownScale = DRAG_SCALE; // of s: 1 placed, DRAG_SCALE loose
    int m_dragX = 0, m_dragY = 0;
    rt::Point m_grab; // the press, in the group's own pixels
    bool m_armed = false;
    bool m_dragging = false;
};

using PuzzleTilePtr = std::shared_ptr<PuzzleTile>;
