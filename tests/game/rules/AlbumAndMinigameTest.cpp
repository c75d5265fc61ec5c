// Album and photo browsing, the background switch, mini-game choices and tutorial flags, all
// kept in the settings store.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/settings/SettingsStore.h"
#include "support/RulesFixture.h"
#include "support/LogCheck.h"

namespace {

using namespace rules_test;
using engine::Settings;
using MinigameType = GameManager::MinigameType;

class AlbumAndMinigameTest : public RulesFixture {
protected:
    // Gives -1 when there is no current album, so a failed check prints a number instead of
    // dereferencing null.
    int Current() { return Game().CurrentAlbum() ? Game().CurrentAlbum()->ID : -1; }
    int Selected() { return Game().SelectedPhoto() ? Game().SelectedPhoto()->ID : -1; }
};

// With albums 1001, 1002 and 1003, a step past either end comes out at the other: next from 1003
// gives 1001, previous from 1001 gives 1003.
TEST_F(AlbumAndMinigameTest, AlbumsWrapRoundAndEveryStepIsStored) {
    StartGame();
    EXPECT_EQ(Current(), 1002);  // the second album in load order
    const struct {
        bool next;
        int expected;
    } steps[] = {{true, 1003}, {true, 1001}, {true, 1002}, {false, 1001}, {false, 1003}, {false, 1002}};
    for (const auto& step : steps) {
        step.next ? Game().NextAlbum() : Game().PrevAlbum();
        EXPECT_EQ(Current(), step.expected);
        // Read after each step, not once at the end, so a choice that is saved late is noticed.
        EXPECT_EQ(Settings::GetInt("CurrentAlbum", 0), step.expected);
    }
}

struct StoredAlbumCase {
    const char* name;
    int stored;
    int expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; failures then show the case name instead of raw bytes.
void PrintTo(const StoredAlbumCase& c, std::ostream* out) { *out << c.name; }

class StoredAlbumTest : public AlbumAndMinigameTest, public ::testing::WithParamInterface<StoredAlbumCase> {};

TEST_P(StoredAlbumTest, StoredAlbumIsRestoredAndAnUnknownOneFallsBackToTheDefault) {
    const StoredAlbumCase& c = GetParam();
    // Has to be stored before StartGame, whose start-up reads it.
    Settings::SetInt("CurrentAlbum", c.stored);
    // The warning is expected once for the unknown album and zero times for the stored albums that
    // exist. It is set up before StartGame because the message comes during the start.
    testsupport::ExpectLog expectFallback(engine::LogLevel::Warning, "[GameManager] stored album 4242 does not exist; showing the default album", c.stored == 4242 ? 1u : 0u);
    StartGame();
    EXPECT_EQ(Current(), c.expected);
    // One step is enough to replace an unknown stored id: from the default 1002 it moves to 1003
    // and saves that.
    Game().NextAlbum();
    EXPECT_NE(Settings::GetInt("CurrentAlbum", 0), 4242);
}

// The lambda turns the case name into part of the test name, so names have to be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Albums, StoredAlbumTest,
                         ::testing::Values(StoredAlbumCase{"Album1001", 1001, 1001}, StoredAlbumCase{"Album1003", 1003, 1003},
                                           StoredAlbumCase{"UnknownAlbum", 4242, 1002}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumAndMinigameTest, OwnedPhotosBrowseWithWrapAndEndPeekMode) {
    record.photoList = {1, 3, 5, 11, 21};  // album 1001 owns 1, 3, 5
    StartGame();
    // The start album is 1002, so one step back reaches 1001. The expected ids below hold only for
    // that album, hence the ASSERT.
    Game().PrevAlbum();
    ASSERT_EQ(Current(), 1001);
    struct Case {
        int selected;  // -1: nothing selected
        bool peek;
        bool next;
        int expected;
    };
    // With 1, 3 and 5 owned, next from 5 wraps to 1 and previous from 1 wraps to 5. A photo
    // outside the owned list, or no selection, has no place to step from: next then takes the
    // first owned photo and previous the last, so from 7 they give 1 and 5.
    const Case cases[] = {
        {5, false, true, 1}, {1, false, false, 5}, {1, false, true, 3}, {3, false, false, 1},
        {7, true, true, 1},  // a peeked photo that is not owned
        {7, true, false, 5}, {-1, false, true, 1}, {-1, false, false, 5},
    };
    for (const auto& c : cases) {
        Game().SelectPhoto(1001, c.selected, c.peek);
        EXPECT_EQ(Game().IsPeekMode(), c.peek);
        c.next ? Game().NextPhoto() : Game().PrevPhoto();
        EXPECT_EQ(Selected(), c.expected) << c.selected << (c.next ? " next" : " prev");
        // Stepping to an owned photo ends peek mode, also when the step began from a peeked photo.
        EXPECT_FALSE(Game().IsPeekMode());
    }
    Game().SelectPhoto(1001, 11, false);  // the photo is in another album
    EXPECT_EQ(Selected(), -1);
}

// With nothing to step to, both directions leave the peeked photo selected and peek mode on.
TEST_F(AlbumAndMinigameTest, AnAlbumWithoutOwnedPhotosBrowsesNothing) {
    record.photoList = {};
    StartGame();
    Game().SelectPhoto(1002, 12, true);
    Game().NextPhoto();
    EXPECT_EQ(Selected(), 12);
    EXPECT_TRUE(Game().IsPeekMode());
    Game().PrevPhoto();
    EXPECT_EQ(Selected(), 12);
}

struct StoredBackgroundCase {
    const char* name;
    int stored;
    bool expected;
};
void PrintTo(const StoredBackgroundCase& c, std::ostream* out) { *out << c.name; }

class StoredBackgroundTest : public AlbumAndMinigameTest, public ::testing::WithParamInterface<StoredBackgroundCase> {};

// Only a stored 1 is the default background.
TEST_P(StoredBackgroundTest, StoredBackgroundSwitchIsReadStrictly) {
    Settings::SetInt("IsDefaultBackground", GetParam().stored);
    StartGame();
    EXPECT_EQ(Game().IsDefaultBackground(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, StoredBackgroundTest,
                         ::testing::Values(StoredBackgroundCase{"Zero", 0, false}, StoredBackgroundCase{"One", 1, true},
                                           StoredBackgroundCase{"Two", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumAndMinigameTest, BackgroundSwitchAndCollectionQueries) {
    Settings::SetInt("IsDefaultBackground", 2);  // the switch writes over a value it does not read
    StartGame();
    Game().SetIsDefaultBackground(true);
    EXPECT_EQ(Settings::GetInt("IsDefaultBackground", 0), 1);
    Game().SetIsDefaultBackground(false);
    // The fallback of 7 tells a stored 0 apart from a missing key, which a fallback of 0 would
    // hide.
    EXPECT_EQ(Settings::GetInt("IsDefaultBackground", 7), 0);

    EXPECT_TRUE(Game().IsAllCollection(Grade::Legendary));  // no photos of the grade
    EXPECT_FALSE(Game().IsAllCollection(Grade::Epic));
    // No restart follows these calls, so the query has to read the collection as it stands now.
    Collection().IncreaseQuantity(6, 1);
    Collection().IncreaseQuantity(8, 1);
    Collection().IncreaseQuantity(16, 1);
    EXPECT_TRUE(Game().IsAllCollection(Grade::Epic));
}

TEST_F(AlbumAndMinigameTest, MinigameChoicesAndTutorialFlagsPersist) {
    StartGame();
    // Nothing is stored yet, so these are the defaults: the General kind, album 1002 and no
    // tutorial played.
    EXPECT_EQ(Game().CurrentMinigameType(), MinigameType::General);
    ASSERT_NE(Game().SelectedMinigameAlbum(), nullptr);
    EXPECT_EQ(Game().SelectedMinigameAlbum()->ID, 1002);
    EXPECT_FALSE(Game().IsMinigameButtonTutorialPlayed());
    EXPECT_FALSE(Game().IsGameStartTutorialPlayed());
    EXPECT_FALSE(Game().IsMinigameTutorialModalPlayed());

    Game().SetSelectedMinigameAlbum(1003);
    Game().SetMinigameType(MinigameType::Sexy);
    Game().PlayGameStartTutorial();
    EXPECT_TRUE(Game().IsGameStartTutorialPlayed());
    // Set up after the valid choice of 1003, directly before the call that should warn.
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "[GameManager] mini-game album 5555 does not exist; ignored", 1);
    Game().SetSelectedMinigameAlbum(5555);  // refused: the choice and the store keep 1003
    EXPECT_EQ(Settings::GetInt("MinigameAlbumId", 0), 1003);

    // The next start reads them back.
    Game().LoadMinigameData();
    Game().StartTutorial();
    EXPECT_EQ(Game().SelectedMinigameAlbum()->ID, 1003);
    EXPECT_EQ(Game().CurrentMinigameType(), MinigameType::Sexy);
    EXPECT_TRUE(Game().IsGameStartTutorialPlayed());
    // Playing the game-start tutorial marks only its own flag, and the reload keeps the two apart.
    EXPECT_FALSE(Game().IsMinigameButtonTutorialPlayed());
}

struct StoredMinigameCase {
    const char* name;
    // Raw integers rather than the enum and a bool, so rows can store values the game does not
    // know, such as kind 9 or flag 2.
    int type, album, buttonFlag;
    MinigameType expectedType;
    int expectedAlbum;
    bool expectedFlag;
};
void PrintTo(const StoredMinigameCase& c, std::ostream* out) { *out << c.name; }

class StoredMinigameTest : public AlbumAndMinigameTest, public ::testing::WithParamInterface<StoredMinigameCase> {};

TEST_P(StoredMinigameTest, StoredMinigameValuesAreReadStrictly) {
    const StoredMinigameCase& c = GetParam();
    // All three values go in before StartGame, which reads them.
    Settings::SetInt("MinigameType", c.type);
    Settings::SetInt("MinigameAlbumId", c.album);
    Settings::SetInt("IsMinigameButtonTutorialPlayed", c.buttonFlag);
    testsupport::ExpectLog expectType(engine::LogLevel::Warning, "[GameManager] stored mini-game type 9 is unknown; using General", c.type == 9 ? 1u : 0u);
    // Only 7777 should warn. The stored -1 also ends at the default album 1002, but as a plain
    // absence of a choice and without a message.
    testsupport::ExpectLog expectAlbum(engine::LogLevel::Warning, "[GameManager] mini-game album 7777 does not exist; using the default album", c.album == 7777 ? 1u : 0u);
    StartGame();
    EXPECT_EQ(Game().CurrentMinigameType(), c.expectedType);
    // Stops here on null, since the next line reads the album's ID.
    ASSERT_NE(Game().SelectedMinigameAlbum(), nullptr);
    EXPECT_EQ(Game().SelectedMinigameAlbum()->ID, c.expectedAlbum);
    EXPECT_EQ(Game().IsMinigameButtonTutorialPlayed(), c.expectedFlag);
}

// The rows cover a valid kind without an album, a flag that is neither 0 nor 1, and values unknown
// throughout. In the first, 1 reads as Sexy and the flag 1 as played; in the second, the flag 2 is
// rejected while the valid album 1001 is kept.
INSTANTIATE_TEST_SUITE_P(
    Minigames, StoredMinigameTest,
    ::testing::Values(StoredMinigameCase{"SexyWithoutAnAlbum", 1, -1, 1, MinigameType::Sexy, 1002, true},
                      // A flag stored as 2 is not played.
                      StoredMinigameCase{"FlagStoredAsTwo", 0, 1001, 2, MinigameType::General, 1001, false},
                      // An unknown kind and album: the defaults.
                      StoredMinigameCase{"UnknownKindAndAlbum", 9, 7777, 0, MinigameType::General, 1002, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
