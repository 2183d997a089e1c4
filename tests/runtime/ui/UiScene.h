#pragma once
#include <memory>
#include "runtime/display/Stage.h"
#include "support/VirtualLoop.h"

// A stage on a fresh virtual-time loop; settle() runs one loop turn (the
// update phase where layout and deferred calls run).
struct UiScene {
    VirtualLoop v;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 600);
    void settle() { v.loop.runTurn(); }
    void tap(double x, double y) {
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
        settle();
    }
};
