#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "runtime/backend/sdl/SdlDisplay.h"

extern char** environ;

using namespace rt;

namespace {

// A variable as the test found it, put back after.
struct SavedVariable {
    std::string name;
    std::optional<std::string> value;
    explicit SavedVariable(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) value = v;
    }
    ~SavedVariable() {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

std::vector<std::string> environment() {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) out.emplace_back(*e);
    return out;
}

} // namespace

// Once prepared, making a window changes nothing in the environment (a
// worker may be reading it by then); the compose cache goes to the folder
// given unless the user named one.
TEST(SdlDisplay, APreparedEnvironmentIsLeftAloneByTheWindow) {
    SavedVariable bus("DBUS_SESSION_BUS_ADDRESS"), compose("XCOMPOSECACHE");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XCOMPOSECACHE");
    char pattern[] = "/tmp/tandrel-compose-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    SdlDisplay::prepareEnvironment((dir / "compose").string());
    ASSERT_TRUE(std::getenv("XCOMPOSECACHE"));
    EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), (dir / "compose").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "compose"));

    const auto before = environment();
    {
        SdlDisplay display(64, 40, "environment", false);
        EXPECT_EQ(environment(), before) << "the window set a variable of its own";
    }

    setenv("XCOMPOSECACHE", "/somewhere/else", 1);
    SdlDisplay::prepareEnvironment((dir / "other").string());
    EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), "/somewhere/else") << "the user's folder stands";
    EXPECT_FALSE(std::filesystem::exists(dir / "other"));
    std::filesystem::remove_all(dir);
}
