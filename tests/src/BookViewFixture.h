#pragma once
#include "AppFixture.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/ViewEnum.h"
#include "views/NextPageView.h"

// The app on the page view in a play mode, page 1 started.
class BookViewFixture : public AppFixture {
protected:
    void openBook(const char* mode, int width = 1280, int height = 800) {
        startApp(width, height);
        PlayModeController::instance().setPlayMode(mode);
        PlayModeController::instance().setIsCloudShowed(true);
        ViewController::instance().setView(ViewEnum::PAGE);
        backend->advanceMs(1600); // the 500 ms switch, the loading screen's 1 s fade
    }
    NextPageView& view() { return *ViewController::instance().nextPageView(); }
    Page& page() { return *view().page(); }
    rt::TimelineClipPtr object(const std::string& name) { return page().pageVO()->scene()->childClip(name); }
    // Turns to a page (index 0 to 9) through the view, as Next does.
    void showPage(int index) {
        Book::instance().setCurrentPageIndex(index - 1);
        view().next();
        backend->advanceMs(1300);
        ASSERT_EQ(page().pageVO()->name(), "Page" + std::to_string(index + 1));
    }
    // Taps the centre of a display object as a finger would.
    void tapOn(const rt::DisplayObjectPtr& o) {
        const rt::Bounds b = o->boundsIn(&backend->stage());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
};
