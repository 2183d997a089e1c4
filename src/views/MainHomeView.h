#pragma once
#include "runtime/ui/Group.h"

// The cover. Until the cover menu exists it shows a plain title picture, so
// the app has something to show.
class MainHomeView : public rt::Group {
public:
    MainHomeView();

private:
    void handler_onAddedToStage(rt::Event& e);
    bool m_built = false;
};
