/*
 * Keeps one Facebook extension for the process and makes the desktop one on demand when the slot
 * is empty.
 */
#include "runtime/native/FacebookExtension.h"
#include "runtime/native/DesktopFacebookExtension.h"

namespace rt {

namespace {
std::unique_ptr<FacebookExtension>& installed() {
    static auto* slot = new std::unique_ptr<FacebookExtension>();
    return *slot;
}
} // namespace

FacebookExtension& FacebookExtension::instance() {
    auto& slot = installed();
    if (!slot) slot = std::make_unique<DesktopFacebookExtension>();
    return *slot;
}

// The previous extension is destroyed here, so references obtained earlier from instance() must
// not be used afterwards.
void FacebookExtension::install(std::unique_ptr<FacebookExtension> extension) { installed() = std::move(extension); }

} // namespace rt
