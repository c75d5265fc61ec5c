/*
 * Checks the folder DefaultDataPath picks with both variables naming a folder, with only HOME
 * naming one and with neither.
 */
#include "engine/platform/DataPath.h"

#include <gtest/gtest.h>

#include "support/SoundTestFiles.h"

namespace engine {
namespace {

TEST(DataPath, FollowsTheUsersDataFolder) {
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        const char* path;
    } cases[] = {
        {"the XDG data folder", "/xdg/data", "/home/player", "/xdg/data/lumaro"},
        {"the home folder's when XDG names none", "", "/home/player", "/home/player/.local/share/lumaro"},
        {"the working folder's without either", "", "", ".lumaro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set for each row, so neither the machine's own values nor the
        // previous row's can decide the result.
        testsupport::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        testsupport::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataPath(), c.path);
    }
}

}  // namespace
}  // namespace engine
