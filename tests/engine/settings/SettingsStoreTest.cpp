/*
 * Checks that a settings store keeps typed values across a save and reload, and that bad input
 * costs as little as possible. Each test works in its own temporary directory, and most build a
 * store on a path there, which loads the file in the constructor. Log captures are therefore set
 * up before the store. Broken files, values nested too deep and integers out of range each have to
 * give a warning and leave a store that still works.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/settings/SettingsStore.h"
#include "support/LogCheck.h"

namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's directories.
        dir = fs::temp_directory_path() / ("lumaro-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The nested directory is not created here, so the first save of a test that writes no
        // file itself has to create it.
        path = (dir / "nested" / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFile, ValuesSurviveASaveAndReloadExactly) {
    {
        engine::SettingsStore s(path);
        s.SetInt("CurrentAlbum", 1003);
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int,
        // and the minus sign is applied only after the literal.
        s.SetInt("Negative", -2147483647 - 1);
        s.SetFloat("Volume", 0.25f);
        s.SetString("LastAdShowTimes", "{\"1\":\"2026-12-26\"}");
        s.SetString("한국어 키", "日本語の値");
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    engine::SettingsStore s(path);
    EXPECT_EQ(s.GetInt("CurrentAlbum"), 1003);
    EXPECT_EQ(s.GetInt("Negative"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(s.GetString("LastAdShowTimes"), "{\"1\":\"2026-12-26\"}");
    EXPECT_EQ(s.GetString("한국어 키"), "日本語の値");
}

TEST_F(SettingsFile, TypesAreKeptApartAndMissingKeysGiveTheDefault) {
    engine::SettingsStore s;
    s.SetInt("i", 7);
    s.SetString("s", "7");
    // The text 7 is not converted: a key of another type counts as absent and gives the caller's
    // default.
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetString("i", "none"), "none");
    EXPECT_FLOAT_EQ(s.GetFloat("i", 0.5f), 0.5f);
    EXPECT_EQ(s.GetInt("missing", 42), 42);
    EXPECT_TRUE(s.HasKey("i"));
    s.DeleteKey("i");
    EXPECT_FALSE(s.HasKey("i"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("s"));
}

TEST_F(SettingsFile, CorruptOrForeignFileGivesAnEmptyStoreWithOneWarning) {
    // The three contents are a cut-off object, valid JSON whose top level is not an object, and
    // bytes that are not UTF-8. The first holds a readable CurrentAlbum, yet no part of it may be
    // kept.
    for (const char* content : {"{\"CurrentAlbum\": 10", "[1,2,3]", "\xff\xfe garbage"}) {
        SCOPED_TRACE(content);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << content;
        engine::Log::Capture cap;
        testsupport::ExpectLog expectUnreadable(engine::LogLevel::Warning, "is unreadable", 1);
        engine::SettingsStore s(path);
        EXPECT_FALSE(s.HasKey("CurrentAlbum"));
        EXPECT_EQ(cap.Count(engine::LogLevel::Warning), 1u);
        // It can be written again afterwards.
        s.SetInt("CurrentAlbum", 1);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(engine::SettingsStore(path).GetInt("CurrentAlbum"), 1);
    }
}

TEST_F(SettingsFile, AValueNestedTooDeepIsDroppedAndTheRestLoadsAndSaves) {
    // 100,000 levels: writing such a value back would recurse once per level.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    fs::create_directories(fs::path(path).parent_path());
    // The deep value sits between two good ones, so reading BGM_MUTE shows that loading goes on
    // after it.
    std::ofstream(path) << "{\"CurrentAlbum\": 1003, \"junk\": " << deep << ", \"BGM_MUTE\": 1}";
    engine::Log::Capture cap;
    testsupport::ExpectLog expectCut(engine::LogLevel::Warning, "parts nested deeper than 100 levels are left out", 1);
    engine::SettingsStore s(path);
    EXPECT_EQ(s.GetInt("CurrentAlbum"), 1003);
    EXPECT_EQ(s.GetInt("BGM_MUTE"), 1);
    EXPECT_TRUE(cap.Contains("nested deeper than 100 levels"));
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(engine::SettingsStore(path).GetInt("CurrentAlbum"), 1003);
}

TEST_F(SettingsFile, AnIntegerThatDoesNotFitIsTheDefaultNotAWrappedValue) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << R"({"big": 4294968298, "huge": 18446744073709551615, "low": -2147483649, "max": 2147483647})";
    engine::Log::Capture cap;
    testsupport::ExpectLog expectBig(engine::LogLevel::Warning, "setting big holds 4294968298, too large for an integer; using 1002", 1);
    testsupport::ExpectLog expectHuge(engine::LogLevel::Warning, "setting huge holds 18446744073709551615", 1);
    testsupport::ExpectLog expectLow(engine::LogLevel::Warning, "setting low holds -2147483649", 1);
    engine::SettingsStore s(path);
    EXPECT_EQ(s.GetInt("big", 1002), 1002);
    // Cut to 32 bits, huge would read as -1 and low as 2147483647, so the defaults -7 and 0 cannot
    // be mistaken for wrapped values.
    EXPECT_EQ(s.GetInt("huge", -7), -7);
    EXPECT_EQ(s.GetInt("low", 0), 0);
    EXPECT_EQ(s.GetInt("max"), 2147483647);
    EXPECT_TRUE(cap.Contains("setting big holds 4294968298"));
}

TEST_F(SettingsFile, MissingFileIsAFirstRunWithoutWarnings) {
    engine::Log::Capture cap;
    engine::SettingsStore s(path);
    EXPECT_FALSE(s.HasKey("anything"));
    EXPECT_TRUE(cap.Lines().empty());
}

}  // namespace
