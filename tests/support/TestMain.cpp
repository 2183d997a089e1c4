#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
    // Headless unless the caller asked otherwise: offscreen GL, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
#ifdef TANDREL_SOURCE_DIR
    setenv("TANDREL_SOURCE_DIR", TANDREL_SOURCE_DIR, 0);
    setenv("TANDREL_BUILD_DIR", TANDREL_BUILD_DIR, 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
