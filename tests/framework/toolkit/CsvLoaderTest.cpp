/*
 * Exercises the loading routines that read CSV tables from a bundle folder or from the resources
 * folder over several frames. The fixture builds a temporary folder tree, points the static asset
 * path and the engine's data path at it, and runs the routines on a host component. A routine
 * reports success by calling back with its table; when it fails, it makes no call. The loaded
 * bundle and the asset path are shared state, so both are reset around the tests, and
 * LoadCSVFromBundle needs a bundle to be loaded first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "framework/toolkit/Toolkit.h"
#include "support/LogCheck.h"

using Parvell::Util::CsvTable;
using Parvell::Util::Toolkit;
namespace fs = std::filesystem;

namespace {

// A plain component that gives the routines something to run on.
struct Host : engine::Component {};

class CsvLoaderTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so tests running at the same time do
    // not share files. Anything left under that name is removed before the folders are made.
    void SetUp() override {
        root = fs::temp_directory_path() / ("csvloader-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "Android" / "tables");
        fs::create_directories(root / "data" / "Resources" / "CSV");
        Toolkit::SetStreamingAssetsPath(root / "assets");
        Toolkit::UnloadAssetBundle();
        engine::EngineOptions options;
        options.dataPath = (root / "data").string();
        eng = std::make_unique<engine::Engine>(options);
        host = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    // The handle is cleared before the engine goes, and the bundle and asset path are put back
    // because they outlive the fixture.
    void TearDown() override {
        host = {};
        eng.reset();
        Toolkit::UnloadAssetBundle();
        Toolkit::SetStreamingAssetsPath("assets");
        fs::remove_all(root);
    }
    void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Runs the routine on the host for some frames; the number of frames it took.
    int RunFrames(engine::Routine routine, int frames = 10) {
        auto handle = host->StartRoutine(std::move(routine));
        int used = 0;
        while (handle.IsRunning() && used < frames) {
            eng->Step(1.0f / 60);
            ++used;
        }
        return used;
    }

    fs::path root;
    std::unique_ptr<engine::Engine> eng;
    engine::Ref<Host> host;
    std::optional<CsvTable> loaded;
    // Stores the table in an optional, which lets a test tell "never called back" from "called
    // back with an empty table".
    Toolkit::CsvCallback Keep() {
        return [this](CsvTable t) { loaded = std::move(t); };
    }
};

TEST_F(CsvLoaderTest, BundleLoadsOnceAndServesItsTables) {
    Write(root / "assets" / "Android" / "tables" / "Items.csv", "n_id,s_name\ncomment\n1,a\n2,b\n");
    RunFrames(Toolkit::LoadCSVFromBundle("Items", Keep()));
    EXPECT_FALSE(loaded.has_value());  // no bundle yet: no callback

    int calls = 0;
    RunFrames(Toolkit::LoadAssetBundle("tables", [&] { ++calls; }));
    ASSERT_EQ(calls, 1);
    // No "other" folder exists, yet the callback comes because a bundle is already loaded. The
    // name is not looked at again: the root checked below is still "tables".
    RunFrames(Toolkit::LoadAssetBundle("other", [&] { ++calls; }));  // already loaded: at once
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Toolkit::LoadedAssetBundle()->Root(), root / "assets" / "Android" / "tables");

    // The file exists only in the bundle, so LoadCSV must have found it there.
    RunFrames(Toolkit::LoadCSV("Items", Keep()));
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ(std::get<std::string>(loaded->at(1).At("s_name")), "b");

    // Without this reset, the Items table would still be held and the check for the missing file
    // would fail.
    loaded.reset();
    RunFrames(Toolkit::LoadCSV("Missing", Keep()));
    EXPECT_FALSE(loaded.has_value());
}

TEST_F(CsvLoaderTest, MissingBundleCallsNothing) {
    int calls = 0;
    RunFrames(Toolkit::LoadAssetBundle("absent", [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Toolkit::LoadedAssetBundle(), nullptr);
}

// The 1200 rows split into 500, 500 and 200. The first batch is read inside StartRoutine and the
// second in the first step, so the table must still be absent then. It must have arrived after two
// further steps.
TEST_F(CsvLoaderTest, ResourcesFolderAndFrameBreaksEvery500Rows) {
    std::string text = "n_v\n-\n";
    for (int i = 0; i < 1200; ++i) text += std::to_string(i) + "\n";
    Write(root / "data" / "Resources" / "CSV" / "Big.csv", text);
    host->StartRoutine(Toolkit::LoadCSVFromResources("Big", Keep()));
    EXPECT_FALSE(loaded.has_value());  // rows 1-500, then the frame is given back
    eng->Step(1.0f / 60);
    EXPECT_FALSE(loaded.has_value());  // rows 501-1000
    eng->Step(1.0f / 60);
    eng->Step(1.0f / 60);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->size(), 1200u);
    EXPECT_EQ(std::get<std::int32_t>(loaded->at(1199).At("n_v")), 1199);
}

// The middle column has a key of length zero. The routine turns the parser's exception into a
// single logged error and ends without a callback, so the exception does not reach the host.
TEST_F(CsvLoaderTest, ShortKeyLogsAndCallsNothing) {
    Write(root / "data" / "Resources" / "CSV" / "Bad.csv", "n_a,,s_b\n-\n1,2,3\n");
    engine::Log::Capture cap;
    testsupport::ExpectLog expectStopped(engine::LogLevel::Error, "CSV load stopped: CSV column key '' is shorter than two characters.", 1);
    RunFrames(Toolkit::LoadCSVFromResources("Bad", Keep()));
    EXPECT_FALSE(loaded.has_value());
    EXPECT_TRUE(cap.Contains("CSV load stopped"));
}

// The file has neither a line end nor a second line. That is still a valid table, so the callback
// comes with zero rows, unlike the case of a missing file.
TEST_F(CsvLoaderTest, HeaderOnlyFileGivesAnEmptyTable) {
    Write(root / "data" / "Resources" / "CSV" / "Head.csv", "n_a,s_b");
    RunFrames(Toolkit::LoadCSVFromResources("Head", Keep()));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->empty());
}

}  // namespace
