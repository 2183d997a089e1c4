#include "runtime/backend/sdl/GlDriverPreload.h"
#include <dlfcn.h>
#include <limits.h>
#include <cstdlib>
#include <string>
#include <thread>

namespace rt {

namespace {

// The folder a loaded library lives in, found through one of its symbols.
std::string folderOf(void* library, const char* symbol) {
    void* address = library ? dlsym(library, symbol) : nullptr;
    Dl_info info{};
    if (!address || !dladdr(address, &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return {};
    std::string path = resolved;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void preload() {
    // The handles are kept: the libraries stay for the run, as they would
    // once the window is made.
    dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    void* mesa = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    // Mesa's drivers are one library under the names of the devices; the
    // software one is there whatever the device. A folder named by the user
    // is where Mesa itself will look.
    const char* named = std::getenv("LIBGL_DRIVERS_PATH");
    std::string folder = named && *named ? std::string(named) : folderOf(mesa, "__glx_Main") + "/dri";
    if (const auto colon = folder.find(':'); colon != std::string::npos) folder.resize(colon);
    if (folder != "/dri") dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

GlDriverPreload::GlDriverPreload() : m_worker(preload) {}

GlDriverPreload::~GlDriverPreload() {
    if (m_worker.joinable()) m_worker.join();
}

} // namespace rt
