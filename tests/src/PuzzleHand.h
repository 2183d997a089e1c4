#pragma once
#include <cmath>
#include <memory>
#include "controls/PuzzleTile.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/ui/Group.h"

// Drags puzzle pieces with the headless pointer, as a finger would: a press
// on the piece, a small move that starts the drag, a move to the release
// point and the release.
struct PuzzleHand {
    rt::HeadlessBackend& backend;
    std::shared_ptr<rt::Group> tiles, board;

    // The corner, in board pixels, that the piece's position test aims at.
    static rt::Point target(const PuzzleTile& tile) {
        const rt::Point place = tile.validPlace();
        return {std::trunc(place.x), std::trunc(place.y)};
    }

    // Grabs the piece at grab (its own pixels) and lets it go where its
    // placed-size corner lands at boardCorner.
    void drag(const PuzzleTile& tile, rt::Point grab, rt::Point boardCorner) {
        const rt::Point press = tile.localToGlobal(grab);
        const double dragX = std::trunc(grab.x / PuzzleTile::DRAG_SCALE), dragY = std::trunc(grab.y / PuzzleTile::DRAG_SCALE);
        backend.pointerDown(press.x, press.y);
        backend.pointerMove(press.x + 3, press.y + 3);
        // Half a pixel in, so the area's fractional position cannot truncate it short.
        const rt::Point release = tiles->localToGlobal(
            {std::floor((tiles->width() - board->width()) / 2) + boardCorner.x + dragX + 0.5,
             std::floor((tiles->height() - board->height()) / 2) + boardCorner.y + dragY + 0.5});
        backend.pointerMove(release.x, release.y);
        backend.pointerUp(release.x, release.y);
    }

    // A point of the piece that a finger reaches (not under another piece
    // or the back button), nearest its middle first; its middle if none.
    rt::Point visiblePoint(const PuzzleTile& tile) const {
        for (double r = 0; r <= 0.4; r += 0.1)
            for (double fy : {0.5 - r, 0.5 + r})
                for (double fx : {0.5 - r, 0.5, 0.5 + r}) {
                    const rt::Point local{tile.tileWidth() * fx, tile.tileHeight() * fy};
                    const rt::Point p = tile.localToGlobal(local);
                    const auto hit = backend.stage().objectAt(p.x, p.y);
                    if (hit && (hit.get() == &tile || tile.contains(hit.get()))) return local;
                }
        return {tile.tileWidth() / 2, tile.tileHeight() / 2};
    }

    // The top-most loose piece, grabbed where a finger reaches it, put on its
    // place; false when no piece is loose.
    bool placeTopPiece() {
        for (int i = tiles->numChildren() - 1; i >= 0; --i) {
            auto tile = std::dynamic_pointer_cast<PuzzleTile>(tiles->getChildAt(i));
            if (!tile) continue;
            drag(*tile, visiblePoint(*tile), target(*tile));
            return true;
        }
        return false;
    }
};
