/*
 * Checks the typed settings against the raw store underneath, in both directions: what a setter
 * writes, and what a getter makes of text or numbers placed there directly. The manager is reached
 * through a single shared instance, while the fixture holds a new engine for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "game/core/SettingsManager.h"
#include "support/LogCheck.h"

namespace {

using Parvell::Manager::SettingsManager;

class SettingsManagerTest : public ::testing::Test {
protected:
    engine::Engine engine_{engine::EngineOptions{}};
    SettingsManager& Settings() { return SettingsManager::Instance(); }
};

TEST_F(SettingsManagerTest, FreshStoreGivesTheDefaults) {
    EXPECT_EQ(Settings().GetCurrentAlbumId(), 1002);
    // The defaults differ in meaning: -1 stands for no minigame album, while the current album
    // starts at a real id.
    EXPECT_EQ(Settings().GetMinigameAlbumId(), -1);
    EXPECT_EQ(Settings().GetMinigameType(), 0);
    EXPECT_FALSE(Settings().GetIsDefaultBackground());
    EXPECT_FALSE(Settings().GetBGMMute());
    EXPECT_FALSE(Settings().GetSFXMute());
    EXPECT_EQ(Settings().GetLastLoginTime(), SettingsManager::DateTime::min());
}

TEST_F(SettingsManagerTest, FlagsAreOnOnlyAtOne) {
    // A stored 2 reads as off, because the getter accepts exactly 1 and not every nonzero number.
    engine::Settings::SetInt("IsDefaultBackground", 2);
    EXPECT_FALSE(Settings().GetIsDefaultBackground());
    Settings().SetIsDefaultBackground(true);
    EXPECT_EQ(engine::Settings::GetInt("IsDefaultBackground"), 1);
    Settings().SetSFXMute(true);
    EXPECT_TRUE(Settings().GetSFXMute());
    Settings().SetCurrentAlbumId(1004);
    Settings().SetMinigameAlbumId(1003);
    EXPECT_EQ(Settings().GetCurrentAlbumId(), 1004);
    EXPECT_EQ(Settings().GetMinigameAlbumId(), 1003);
    Settings().DeleteAll();
    EXPECT_EQ(Settings().GetCurrentAlbumId(), 1002);
}

TEST_F(SettingsManagerTest, LastLoginTimeRoundTripsToTheSecond) {
    // Nine hours ahead of UTC, chosen so that the date changes too: 23:30:15 on 9 March is stored
    // as 08:30:15 on 10 March.
    engine::Clock::SetLocalOffsetMinutes(540);
    const auto time = std::chrono::sys_days{std::chrono::year{2024} / 3 / 9} + std::chrono::hours{23} +
                      std::chrono::minutes{30} + std::chrono::seconds{15} + std::chrono::milliseconds{750};
    Settings().SetLastLoginTime(time);
    // The same text as the sign-in stores under this key, so each reads what the other wrote.
    EXPECT_EQ(engine::Settings::GetString("LastLoginAnalyticsTime"), "2024-03-10T08:30:15");
    // The stored text has no fraction, so the 750 milliseconds are lost and the time read back is
    // floored to the second.
    EXPECT_EQ(Settings().GetLastLoginTime(), std::chrono::floor<std::chrono::seconds>(time));
    // A space in place of the T is accepted and read as the same moment.
    engine::Settings::SetString("LastLoginAnalyticsTime", "2024-03-10 08:30:15");
    EXPECT_EQ(Settings().GetLastLoginTime(), std::chrono::floor<std::chrono::seconds>(time));
    testsupport::ExpectLog expectUnreadable(engine::LogLevel::Warning, "SettingsManager: unreadable LastLoginAnalyticsTime 'yesterday-ish', treated as never", 1);
    engine::Settings::SetString("LastLoginAnalyticsTime", "yesterday-ish");
    // Unreadable text gives the same value as a store that never held a time, so callers have one
    // case to handle.
    EXPECT_EQ(Settings().GetLastLoginTime(), SettingsManager::DateTime::min());
    // The offset is process-wide and has to be undone by hand. The checks above are EXPECTs, which
    // don't leave the test when they fail, so this line is still reached.
    engine::Clock::ResetLocalOffset();
}

}  // namespace
