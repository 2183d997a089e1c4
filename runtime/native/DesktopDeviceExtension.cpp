/*
 * Answers the extension's function names by comparing them one by one in call(), where an unknown
 * name gives null and a single warning. Analytics names go through appendLog(), which builds a
 * tab-separated line from cleaned fields and hands it to FileSystem. The identifier stays null
 * until initOpenUDID has loaded or made it, so that call must precede getOpenUDID. Scheme queries
 * are cut down to the bare scheme, checked, then passed to a hook, which by default runs xdg-mime
 * and reads its output through a pipe.
 */
#include "runtime/native/DesktopDeviceExtension.h"
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <random>
#include "runtime/core/Log.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/FileSystem.h"
#include "runtime/media/Mixer.h"

// POSIX leaves this declaration to the program; posix_spawnp below passes it on as the child's
// environment.
extern char** environ;

namespace rt {

namespace {

// A missing argument becomes an empty string, so a trackGAEvent line keeps its four event columns.
// Text is taken raw because describe() would put quotes around it.
std::string arg(const NativeArguments& args, size_t i) {
    return i < args.size() ? (args[i].isText() ? args[i].toText() : args[i].describe()) : std::string();
}

// One event, one line: tabs and line breaks inside a field become blanks.
std::string field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The formatted time takes 20 characters and a terminator, which fits.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Forty hex digits, so the id passes the isxdigit test when loadOrMakeDeviceId() reads it back.
std::string randomId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 40; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

} // namespace

DesktopDeviceExtension::DesktopDeviceExtension(Hooks hooks) : m_hooks(std::move(hooks)) {
    // Filled in here so that call() can use this hook without a null test; closeSplash may stay
    // empty and is tested where it is used.
    if (!m_hooks.schemeHandlerPresent) m_hooks.schemeHandlerPresent = &DesktopDeviceExtension::xdgHandlerPresent;
}

NativeValue DesktopDeviceExtension::call(const std::string& function, const NativeArguments& args) {
    if (function == "initMe") return {};
    if (function == "isHasFocus") return NativeApplication::instance().isActive();
    if (function == "flurry_startSession") {
        appendLog({"Flurry", "startSession"});
        return {};
    }
    if (function == "flurry_endSession") {
        appendLog({"Flurry", "endSession"});
        return {};
    }
    if (function == "flurry_logEvent") {
        appendLog({"Flurry", "logEvent", arg(args, 0)});
        return {};
    }
    if (function == "startGoogleAnalytics") {
        appendLog({"Google Analytics", "start", arg(args, 0)});
        return {};
    }
    if (function == "trackGAEvent") {
        appendLog({"Google Analytics", "event", arg(args, 0), arg(args, 1), arg(args, 2), arg(args, 3)});
        return {};
    }
    if (function == "startAppBooster") return std::string("unavailable");
    if (function == "appBoosterIsInitialized") return false;
    if (function == "appBoosterNumberOfPendingNotifications") return 0;
    if (function == "showAppBooster") return {};
    if (function == "setVolumeLevel") {
        // No argument means full volume; 1.7 is clamped to 1.0 and -0.2 to 0.0.
        double v = args.empty() ? 1.0 : args[0].toNumber();
        Mixer::instance().setMasterVolume(std::clamp(v, 0.0, 1.0));
        return {};
    }
    if (function == "isSchemaPresent") {
        std::string url = arg(args, 0);
        auto colon = url.find("://");
        std::string scheme = colon == std::string::npos ? url : url.substr(0, colon);
        return isWellFormedScheme(scheme) && m_hooks.schemeHandlerPresent(scheme);
    }
    if (function == "initOpenUDID") {
        m_deviceId = loadOrMakeDeviceId();
        return {};
    }
    if (function == "isOpenUDIDInitialized") return m_deviceId.has_value();
    if (function == "getOpenUDID") return m_deviceId ? NativeValue(*m_deviceId) : NativeValue();
    if (function == "startMobileAppTracker") return {};
    if (function == "stopSplashActivity") {
        if (m_hooks.closeSplash) m_hooks.closeSplash();
        return {};
    }
    // The key contains the function name, so each unknown name gets its own warning.
    Log::instance().warnOnce("desktop-device:" + function, "device extension: no desktop function " + function);
    return {};
}

void DesktopDeviceExtension::appendLog(std::initializer_list<std::string> fields) {
    const auto path = AppFolders::instance().storageFolder() / LOG_FILE;
    std::string line = utcNow();
    for (const auto& f : fields) line += '\t' + field(f);
    line += '\n';
    // A full disk loses lines: said once, not on every event.
    if (!FileSystem::appendText(path.string(), line, LOG_ROTATE_BYTES))
        Log::instance().warnOnce("analytics-log", "analytics lines cannot be written to " + path.string() +
                                                       "; lines are lost while it cannot be written");
}

std::string DesktopDeviceExtension::loadOrMakeDeviceId() {
    const std::string path = (AppFolders::instance().storageFolder() / DEVICE_ID_FILE).string();
    if (auto text = FileSystem::readText(path)) {
        std::string id = *text;
        // Also removes the newline that is written after the id below.
        id.erase(std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); }), id.end());
        // all_of is true for an empty string, hence the separate test. A blank or non-hex file
        // falls through and is overwritten with a new id.
        if (!id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); }))
            return id;
    }
    std::string id = randomId();
    FileSystem::writeText(path, id + "\n"); // a failed write only means a new id next time
    return id;
}

bool DesktopDeviceExtension::isWellFormedScheme(const std::string& scheme) {
    // The empty test must come first, before scheme[0] is looked at.
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    return std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

bool DesktopDeviceExtension::xdgHandlerPresent(const std::string& scheme) {
    // Checked again because this function is public and can be reached without call().
    if (!isWellFormedScheme(scheme)) return false;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::string mime = "x-scheme-handler/" + scheme;
    char* argv[] = {const_cast<char*>("xdg-mime"), const_cast<char*>("query"), const_cast<char*>("default"),
                    mime.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-mime", &actions, nullptr, argv, environ);
    // The parent's write end has to be closed before the loop below: while it is open, read()
    // would wait for more instead of reporting the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    if (rc == 0) {
        char buf[256];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0 && out.size() < 4096) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Output counts only after a normal exit with status 0.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    ::close(pipeFds[0]);
    // "viewer.desktop\n" gives true; a lone newline, or no output because the spawn failed, gives
    // false.
    return std::any_of(out.begin(), out.end(), [](unsigned char c) { return !std::isspace(c); });
}

} // namespace rt
