#include <gtest/gtest.h>

#include <cstdlib>

#include "support/LogCheck.h"

int main(int argc, char** argv) {
    // Headless everywhere, whoever runs the test program.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Content comes from the source tree.
    setenv("LUMARO_ASSETS", LUMARO_SOURCE_DIR "/assets", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Any warning or error a test does not declare with ExpectLog fails it.
    testsupport::LogCheck::Install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::LogCheckListener);
    return RUN_ALL_TESTS();
}
