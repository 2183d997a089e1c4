#pragma once
#include <thread>

namespace rt {

// Loads the system's GL libraries and Mesa's driver (with its LLVM) on a
// worker thread while the event thread connects to the display: loading
// and relocating them is most of the time a window with a GL context takes
// to open, and the window can only be made on the event thread. The window
// then finds them loaded. Nothing here calls GL or SDL; a library that is
// not there is skipped, and a driver that ends up unused only costs the
// worker's time. Make it once the environment is settled
// (SdlDisplay::prepareEnvironment): the libraries read it as they load.
// Destroying it waits for the worker, so the process never exits while a
// library is still being set up.
class GlDriverPreload {
public:
    GlDriverPreload();
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

private:
    std::thread m_worker;
};

} // namespace rt
