#pragma once
#include "runtime/core/SharedInstance.h"

// Facebook login and posting. This holds start-up's part: preparing the
// extension and forced logouts; posting and the login events come with
// the sharing screens.
class FaceBookController {
public:
    static FaceBookController& instance() { return rt::SharedInstance<FaceBookController>::get(); }

    // Prepares the extension; on a device without Facebook it stops at once.
    void initFB();
    // Ends the login if one is active.
    void logoutFacebook();
    bool checkLoggedInFacebook();

private:
    friend class rt::SharedInstance<FaceBookController>;
    FaceBookController() = default;
    void log(const char* line);
};
