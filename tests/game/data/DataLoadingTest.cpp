/*
 * Drives the loading of game data frame by frame through a scripted loader that can hold back a
 * label's list of locations or a single record. Each test sets up its content and holds, calls
 * Data(), steps some frames and checks how far loading has come. Records pass through two stages,
 * being located and being loaded, and photos also depend on the albums. The tests cover progress,
 * order, that dependency, and how bad or missing content is reported without stopping the load.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/DataTestFixture.h"
#include "support/LogCheck.h"

namespace {

using lumaro_test::DataTestFixture;
using Parvell::Core::Grade;

class DataLoadingTest : public DataTestFixture {};

TEST_F(DataLoadingTest, ProgressIsZeroUntilSomethingIsLocatedThenCountsRecords) {
    AddMinimalContent();
    // With all four labels held no location is known, so there is nothing to count and the
    // progress reads 0 instead of dividing by zero.
    for (const char* label : {"GlobalValue", "Album", "Photo", "Goods"}) loader->HoldLocate(label);
    auto& data = Data();
    Step(3);
    EXPECT_EQ(data.GetLoadProgress(), 0.0f);
    EXPECT_FALSE(data.IsInitialized);

    // Only the tuning values known and loaded: progress 1 while the rest is unresolved.
    loader->ReleaseLocate("GlobalValue");
    Step(3);
    // Progress compares loaded records with those located so far, so it can reach 1 early.
    // IsInitialized is the sign that loading is complete, not a progress of 1.
    EXPECT_EQ(data.GetLoadProgress(), 1.0f);
    EXPECT_FALSE(data.IsInitialized);

    // The progress falls back as more locations become known, with a load held.
    loader->HoldLoad("album/1002");
    loader->ReleaseLocate("Album");
    Step(3);
    // Ten records are known by now, the 8 tuning values and 2 albums, and the held album 1002 is
    // the one not loaded: 9 of 10.
    EXPECT_FLOAT_EQ(data.GetLoadProgress(), 9.0f / 10.0f);

    loader->ReleaseLoad("album/1002");
    loader->ReleaseLocate("Photo");
    loader->ReleaseLocate("Goods");
    Step(5);
    EXPECT_TRUE(data.IsInitialized);
    EXPECT_EQ(data.GetLoadProgress(), 1.0f);
    // Each label was asked for once.
    EXPECT_EQ(loader->LocateRequestCount("Photo"), 1);
}

TEST_F(DataLoadingTest, RecordsArriveInLocationOrderWhateverOrderLoadsFinish) {
    AddMinimalContent();
    loader->AddAsset("Album", "album/1003", AlbumJson(1003, "Character3"));
    loader->AddAsset("Photo", "photo/5", PhotoJson(5, 1003, 1));
    // Albums 1001 and 1002 are held while 1003 is free to finish, so the last location is the
    // first one done.
    loader->HoldLoad("album/1001");
    loader->HoldLoad("album/1002");
    auto& data = Data();
    Step(2);
    // Every load of the label was started together, before any finished.
    const auto& requests = loader->LoadRequests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "album/1003"), requests.end());
    EXPECT_TRUE(data.GetAllAlbumData().empty());  // 1003 is done but waits for the ones before it

    loader->ReleaseLoad("album/1002");
    Step(2);
    // Releasing 1002 isn't enough, because 1001 comes before it in location order and is still
    // held.
    EXPECT_TRUE(data.GetAllAlbumData().empty());
    loader->ReleaseLoad("album/1001");
    Step(4);
    const auto albums = data.GetAllAlbumData();
    ASSERT_EQ(albums.size(), 3u);
    // The list follows the locations, 1001, 1002, 1003, although the loads finished in the order
    // 1003, 1002, 1001.
    EXPECT_EQ(albums[0]->ID, 1001);
    EXPECT_EQ(albums[1]->ID, 1002);
    EXPECT_EQ(albums[2]->ID, 1003);
    EXPECT_TRUE(data.IsInitialized);
}

// The photo collection takes option types from the albums, so it has to wait for them even when
// the photos themselves are available.
TEST_F(DataLoadingTest, CollectionIsBuiltOnlyOnceTheAlbumsAreIn) {
    AddMinimalContent();
    loader->HoldLocate("Album");
    auto& data = Data();
    Step(6);
    EXPECT_FALSE(data.IsPhotoLoaded());
    // The PhotoBoost object exists from early on but is still empty, while the gacha trackers are
    // null at this point. Code running during the load has to check IsBuilt for the one and null
    // for the others.
    ASSERT_NE(data.PhotoBoost(), nullptr);
    EXPECT_FALSE(data.PhotoBoost()->IsBuilt());
    EXPECT_EQ(data.CoinGachaTracker(), nullptr);
    EXPECT_FALSE(data.IsInitialized);

    loader->ReleaseLocate("Album");
    Step(5);
    // Built with the albums in: each element carries its album's option type.
    ASSERT_TRUE(data.PhotoBoost()->IsBuilt());
    EXPECT_EQ(data.PhotoBoost()->GetElements().Size(), 4u);
    Parvell::Core::PhotoBoost::ElementPtr element;
    ASSERT_TRUE(data.PhotoBoost()->TryGetElement(3, element));
    // Photo 3 shows where the type comes from: its first growth entry is Character2, taken from
    // its album.
    EXPECT_EQ(element->GetStatGrwths().EntryAt(0).first, Parvell::Lumaro::Enum::PhotoOptionType::Character2);
    ASSERT_NE(data.CoinGachaTracker(), nullptr);
    EXPECT_EQ(data.CoinGachaTracker()->GachaId(), 10001);
    EXPECT_EQ(data.RubyGachaTracker()->GachaId(), 20001);
    EXPECT_EQ(data.HeartGachaTracker()->GachaId(), 30001);
    EXPECT_TRUE(data.IsPhotoLoaded());
    EXPECT_TRUE(data.IsInitialized);
}

// Seven bad records are added, each wrong in its own way: a failed read, broken JSON, an unknown
// grade, an album that doesn't exist, and repeated ids for a photo, an album and a tuning key.
// Each is left out on its own, and loading still completes.
TEST_F(DataLoadingTest, ContentErrorsAreReportedAndSkippedWhileLoadingFinishes) {
    AddMinimalContent();
    loader->AddFailingAsset("Photo", "photo/broken-disk", "read error");
    loader->AddAsset("Photo", "photo/garbled", "{ not json");
    loader->AddAsset("Photo", "photo/badgrade", PhotoJson(9, 1001, 9, "Shiny"));
    loader->AddAsset("Photo", "photo/orphan", PhotoJson(7, 4242, 1));
    loader->AddAsset("Photo", "photo/dup", PhotoJson(2, 1002, 3));
    loader->AddAsset("Album", "album/dup", AlbumJson(1001, "Character5"));
    loader->AddAsset("GlobalValue", "gv/dup", GlobalJson("COIN_GACHA_COST", "999"));
    // The expectations are in place before Data() is called, so that they cover the errors logged
    // while loading.
    testsupport::ExpectLog expectBrokenDisk(engine::LogLevel::Error, "[DataManager] Photo record photo/broken-disk failed to load: read error", 1);
    testsupport::ExpectLog expectGarbled(engine::LogLevel::Error, "[DataManager] Photo record photo/garbled is malformed: not valid JSON", 1);
    testsupport::ExpectLog expectBadGrade(engine::LogLevel::Error, "[DataManager] Photo record photo/badgrade is malformed: field Grade names no member", 1);
    testsupport::ExpectLog expectOrphan(engine::LogLevel::Error, "[DataManager] Photo record photo/orphan (photo 7) names album 4242, which did not load; skipped", 1);
    testsupport::ExpectLog expectDupPhoto(engine::LogLevel::Error, "[DataManager] Photo record photo/dup repeats photo id 2 of photo/2; skipped", 1);
    testsupport::ExpectLog expectDupAlbum(engine::LogLevel::Error, "[DataManager] Album record album/dup repeats album id 1001; skipped", 1);
    engine::Log::Capture cap;
    auto& data = Data();
    Step(8);
    ASSERT_TRUE(data.IsInitialized);
    // Records that failed count as finished too; otherwise the progress would stop short of 1.
    EXPECT_EQ(data.GetLoadProgress(), 1.0f);

    EXPECT_TRUE(cap.Contains("photo/broken-disk failed to load: read error"));
    EXPECT_TRUE(cap.Contains("photo/garbled is malformed"));
    EXPECT_TRUE(cap.Contains("photo/badgrade is malformed: field Grade"));
    EXPECT_TRUE(cap.Contains("photo/orphan"));
    EXPECT_TRUE(cap.Contains("photo/dup repeats photo id 2 of photo/2"));
    EXPECT_TRUE(cap.Contains("album/dup repeats album id 1001"));
    // Seven bad records but six errors, one for each expectation above.
    EXPECT_EQ(cap.Count(engine::LogLevel::Error), 6u);  // the duplicate tuning key is silent

    // For repeated ids the earlier record stays: album 1001 keeps Character1 and not Character5,
    // and photo 2 stays in album 1001 although its repeat names 1002.
    EXPECT_EQ(data.GetAlbumData(1001)->OptionType, Parvell::Lumaro::Enum::PhotoOptionType::Character1);
    EXPECT_EQ(data.GetPhotoData(2)->AlbumID, 1001);
    // The photo with the unknown album is dropped entirely, so looking it up gives null.
    EXPECT_EQ(data.GetPhotoData(7), nullptr);
    EXPECT_EQ(data.GetAllPhotoDatas().Size(), 2u);
    EXPECT_EQ(data.GlobalValue<int>("COIN_GACHA_COST"), 10);  // the first record loaded wins
}

// No tuning value and a single goods record are supplied, so 8 tuning keys and 2 goods are
// reported, 10 errors in all.
TEST_F(DataLoadingTest, MissingTuningKeysAndGoodsAreNamed) {
    loader->AddAsset("Album", "album/1001", AlbumJson(1001, "Character1"));
    loader->AddAsset("Photo", "photo/1", PhotoJson(1, 1001, 1));
    loader->AddAsset("Goods", "goods/101", GoodsJson(101));
    testsupport::ExpectLog expectTuning(engine::LogLevel::Error, "is missing from Data/GlobalValue; it reads as 0", 8);
    testsupport::ExpectLog expectGoods(engine::LogLevel::Error, "is missing from Data/Goods", 2);
    engine::Log::Capture cap;
    auto& data = Data();
    Step(6);
    ASSERT_TRUE(data.IsInitialized);
    EXPECT_TRUE(cap.Contains("GlobalValue record MISSION_FEVER_COUNT is missing"));
    EXPECT_TRUE(cap.Contains("Goods record 103 is missing"));
    EXPECT_EQ(cap.Count(engine::LogLevel::Error), 8u + 2u);
    // A missing tuning value reads as 0 after its error, so code that divides by one or counts up
    // to one has to allow for that.
    EXPECT_EQ(data.GlobalValue<int>("MISSION_FEVER_COUNT"), 0);
}

// With nothing to locate, loading completes but the progress stays at 0, since no record was ever
// counted. Waiting for a progress of 1 would never end here, while waiting for IsInitialized does.
TEST_F(DataLoadingTest, EmptyLabelsCompleteAtOnce) {
testsupport::ExpectLog expectMissing(engine::LogLevel::Error, "is missing from Data/");
    engine::Log::Capture cap;
    auto& data = Data();
    Step(4);
    EXPECT_TRUE(data.IsInitialized);
    EXPECT_EQ(data.GetLoadProgress(), 0.0f);
}

}  // namespace
