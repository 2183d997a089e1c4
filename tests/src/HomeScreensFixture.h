#pragma once
#include <string>
#include "AndroidExtension/FlurryNativeMethods.h"
#include "AppFixture.h"
#include "controller/SoundController.h"
#include "popup/ParentalGate.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/media/SoundChannel.h"

// The app with its packaged assets on a headless stage, and input by the
// controls' own places.
class HomeScreensFixture : public AppFixture {
protected:
    static rt::Point centreOf(const rt::DisplayObject& o) { return o.localToGlobal({o.width() / 2, o.height() / 2}); }
    void tapOn(const rt::DisplayObject& o) {
        const rt::Point c = centreOf(o);
        backend->tap(c.x, c.y);
    }
    // A quick horizontal stroke through the object's centre.
    void swipeOn(const rt::DisplayObject& o, double dx) {
        const rt::Point c = centreOf(o);
        backend->pointerDown(c.x - dx / 2, c.y);
        backend->pointerMove(c.x + dx / 2, c.y);
        backend->pointerUp(c.x + dx / 2, c.y);
    }
    // Where an object lies on the stage: "x,y wxh" in whole pixels.
    static std::string placeOf(const rt::DisplayObject& o) {
        const rt::Point a = o.localToGlobal({0, 0}), b = o.localToGlobal({o.width(), o.height()});
        auto r = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
        return r(a.x) + "," + r(a.y) + " " + r(b.x - a.x) + "x" + r(b.y - a.y);
    }
    static bool musicPlaying() {
        auto& channel = SoundController::instance().channel();
        return channel && !channel->stopped();
    }
    // Taps the control, which asks the parental gate first, and answers it.
    void tapThroughGate(const rt::DisplayObject& control) {
        tapOn(control);
        auto gate = ParentalGate::shown();
        ASSERT_TRUE(gate) << control.name() << " asks the parental gate first";
        gate->validateNow();
        for (int d : std::vector<int>(gate->answer())) tapOn(*gate->key(d));
        ASSERT_FALSE(ParentalGate::shown());
    }
    std::vector<std::string> flurryEvents() const {
        std::vector<std::string> out;
        for (const auto& call : native.calls())
            if (call.function == FlurryNativeMethods::LOG_EVENT) out.push_back(call.args[0].toText());
        return out;
    }
    // The Google Analytics events sent so far, "category/label" each.
    std::vector<std::string> gaEvents() const {
        std::vector<std::string> out;
        for (const auto& call : native.calls())
            if (call.function == "trackGAEvent" && call.args.size() >= 3)
                out.push_back(call.args[0].toText() + "/" + call.args[2].toText());
        return out;
    }
};
