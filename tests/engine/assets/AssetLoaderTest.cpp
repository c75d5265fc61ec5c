/*
 * Exercises two asset loaders that share one protocol: a label is located to a list of locations,
 * then a location is loaded to text or to an error. The file-backed loader works on a scratch
 * folder built per test, and its operations are polled because they finish on other threads. The
 * scripted loader is driven by hand, so a held request stays pending until the test releases it
 * and no waiting is needed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/ScriptedAssetLoader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Takes locate and load operations alike. The loop sleeps at most 2000 times for at least 1 ms
// each, so a stuck operation fails after two seconds or more instead of hanging the run.
template <typename Op>
void WaitDone(const Op& op) {
    // The file loader works on its own threads; give it a bounded time.
    for (int i = 0; i < 2000 && !op->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(op->IsDone());
}

class FileAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        root_ = fs::temp_directory_path() / ("lumaro-loader-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Data" / "Thing");
        // b.json is written before a.json so that the name order expected later cannot come from
        // creation order.
        Write("Data/Thing/b.json", R"({"n":2})");
        Write("Data/Thing/a.json", R"({"n":1})");
        Write("Data/Thing/notes.txt", "ignored");
    }
    void TearDown() override { fs::remove_all(root_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader reads it. The parent folder must already exist.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    fs::path root_;
};

TEST_F(FileAssetLoaderTest, LocatesJsonFilesInNameOrderAndLoadsThem) {
    FileAssetLoader loader(root_);
    auto locate = loader.LocateAsync("Thing");
    WaitDone(locate);
    const auto& locations = locate->Locations();
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].path, "Data/Thing/a.json");
    EXPECT_EQ(locations[1].path, "Data/Thing/b.json");

    auto load = loader.LoadAsync(locations[1]);
    WaitDone(load);
    EXPECT_TRUE(load->Succeeded());
    EXPECT_EQ(load->Text(), R"({"n":2})");
}

TEST_F(FileAssetLoaderTest, UnknownLabelHasNoLocationsAndBadPathsFail) {
    FileAssetLoader loader(root_);
    auto locate = loader.LocateAsync("Nothing");
    WaitDone(locate);
    EXPECT_TRUE(locate->Locations().empty());

    // An absent file, a path climbing out of the root and an absolute path all end the same way:
    // an error and no text.
    for (const std::string path : {"Data/Thing/missing.json", "../outside.json", "/etc/passwd"}) {
        auto load = loader.LoadAsync({"Thing", path});
        WaitDone(load);
        EXPECT_FALSE(load->Succeeded()) << path;
        EXPECT_FALSE(load->Error().empty()) << path;
        EXPECT_TRUE(load->Text().empty()) << path;
    }
}

TEST(ScriptedAssetLoader, HeldRequestsWaitForTheirRelease) {
    ScriptedAssetLoader loader;
    loader.AddAsset("L", "one", "1");
    loader.AddFailingAsset("L", "two", "disk on fire");
    loader.HoldLocate("L");
    auto locate = loader.LocateAsync("L");
    EXPECT_FALSE(locate->IsDone());
    EXPECT_TRUE(locate->Locations().empty());
    loader.ReleaseLocate("L");
    ASSERT_TRUE(locate->IsDone());
    ASSERT_EQ(locate->Locations().size(), 2u);

    loader.HoldLoad("one");
    auto first = loader.LoadAsync(locate->Locations()[0]);
    auto second = loader.LoadAsync(locate->Locations()[1]);
    EXPECT_FALSE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->Succeeded());
    EXPECT_EQ(second->Error(), "disk on fire");
    loader.ReleaseLoad("one");
    EXPECT_TRUE(first->Succeeded());
    EXPECT_EQ(first->Text(), "1");
    // Requests are listed in the order they were made, not finished: "one" comes first although
    // "two" was done before it.
    EXPECT_EQ(loader.LoadRequests(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(loader.LocateRequestCount("L"), 1);
}

}  // namespace
}  // namespace engine
