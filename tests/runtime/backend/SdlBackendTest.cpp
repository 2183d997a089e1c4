#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/NativeApplication.h"

using namespace rt;

// What may wait for the first frame runs once, in the order given, after the
// first turn (where start-up builds what that frame shows) and its frame.
TEST(SdlBackend, WorkForAfterTheFirstFrameRunsOnceRightAfterIt) {
    NativeApplication::instance().resetForTests();
    SdlBackend window(160, 100, "after");
    if (!window.ok()) GTEST_SKIP() << "no window on this machine: " << window.error();
    std::vector<std::string> seen;
    window.loop().callLater(ms(0), [&] { seen.push_back("first turn"); });
    window.afterFirstFrame([&] { seen.push_back("first work"); });
    window.afterFirstFrame([&] {
        seen.push_back("second work");
        // A few more turns and frames, then the end.
        window.loop().callLater(ms(100), [] { NativeApplication::instance().exit(0); });
    });
    EXPECT_EQ(window.run({}), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"first turn", "first work", "second work"}));
    NativeApplication::instance().resetForTests();
}
