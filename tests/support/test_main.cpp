#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Headless everywhere, whoever runs the test program.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Content comes from the source tree.
    setenv("LUMARO_ASSETS", LUMARO_SOURCE_DIR "/assets", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
