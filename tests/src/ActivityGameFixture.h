#pragma once
#include <memory>
#include <string>
#include "AppFixture.h"
#include "Config.h"
#include "controller/NarratorController.h"
#include "controller/SoundEffectController.h"
#include "controls/ActivityPage.h"
#include "event/ActivityGameEvent.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/media/Sound.h"

// One activity page over the app on a headless stage, sized to the
// application as the activity screen sizes it, built (its creation
// complete), with its completions recorded.
class ActivityGameFixture : public AppFixture {
protected:
    template <class Activity>
    std::shared_ptr<Activity> open(int width = 1280, int height = 800) {
        if (!backend) startApp(width, height);
        auto page = std::make_shared<Activity>();
        page->setWidth(Config::instance().applicationWidth());
        page->setHeight(Config::instance().applicationHeight());
        app->addChild(page);
        backend->advanceMs(1);
        completions = std::make_unique<rt::EventRecorder>();
        completions->listen(*page, ActivityGameEvent::ACTIVITY_COMPLETED);
        return page;
    }
    // The award of each completion so far, with its result: "goodAward 3".
    std::string awards() const {
        std::string out;
        for (size_t i = 0; i < completions->events().size(); ++i) {
            const auto* e = completions->at<ActivityGameEvent>(i);
            out += (out.empty() ? "" : ", ") + e->awardType;
            if (const double* v = std::get_if<double>(&e->resultValue); v && *v != 0) out += " " + std::to_string(static_cast<int>(*v));
        }
        return out;
    }
    // The file the effects or the narrator played last, without its folder.
    static std::string lastOf(const ActivitySoundSlot& slot) {
        if (!slot.sound()) return "";
        const std::string& url = slot.sound()->url();
        return url.substr(url.rfind('/') + 1);
    }
    static std::string lastEffect() { return lastOf(SoundEffectController::instance().slot()); }
    static std::string lastPrompt() { return lastOf(NarratorController::instance().slot()); }
    void tapOn(const rt::DisplayObject& o) {
        const rt::Bounds b = o.boundsIn(&backend->stage());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    std::unique_ptr<rt::EventRecorder> completions;
};
