// The one search for the content folder that pictures, texts and sounds share: each case builds
// a small tree of its own (a program inside a build folder, a working folder, a folder named by
// the environment) and looks at what the search finds and what it logs.
#include "engine/platform/AssetRoot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/LogCheck.h"
#include "support/SoundTestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Which folders exist in the case's tree, and what the search is told.
struct RootCase {
    const char* name;
    bool chosenFolder = false;      // the program set a folder (one that does not exist)
    const char* environment = "";   // "named", "nowhere" or "" for unset
    bool besideProgram = false;     // source/build/bin/assets
    bool aboveProgram = false;      // source/assets
    bool inWorkingFolder = false;   // work/assets
    const char* found = "";         // which of them the search answers
    const char* warning = nullptr;  // the warning it logs, if any
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class AssetRootSearch : public ::testing::TestWithParam<RootCase> {
protected:
    fs::path Folder(const std::string& which) const {
        if (which == "chosen") return tree.Path() / "chosen-but-absent";
        if (which == "named") return tree.Path() / "named";
        if (which == "nowhere") return tree.Path() / "nowhere";
        if (which == "beside") return Program() / "assets";
        if (which == "above") return tree.Path() / "source" / "assets";
        return tree.Path() / "work" / "assets";  // "working"
    }
    fs::path Program() const { return tree.Path() / "source" / "build" / "bin"; }

    testsupport::TempFolder tree;
};

TEST_P(AssetRootSearch, FindsTheFirstFolderThatExists) {
    const RootCase& c = GetParam();
    fs::create_directories(Program());
    fs::create_directories(tree.Path() / "work");
    fs::create_directories(Folder("named"));
    if (c.besideProgram) fs::create_directories(Folder("beside"));
    if (c.aboveProgram) fs::create_directories(Folder("above"));
    if (c.inWorkingFolder) fs::create_directories(Folder("working"));

    AssetSearch search;
    if (c.chosenFolder) search.chosen = Folder("chosen");
    if (*c.environment) search.environment = Folder(c.environment).string();
    search.executableFolder = Program();
    search.workingFolder = tree.Path() / "work";

    std::optional<testsupport::ExpectLog> logged;
    if (c.warning) logged.emplace(LogLevel::Warning, c.warning, 1);
    EXPECT_EQ(AssetRoot::Find(search), Folder(c.found));
}

INSTANTIATE_TEST_SUITE_P(
    Trees, AssetRootSearch,
    ::testing::Values(
        RootCase{"TheChosenFolderEvenWhenAbsent", true, "named", true, true, true, "chosen"},
        RootCase{"TheEnvironmentsFolder", false, "named", true, true, true, "named"},
        RootCase{"AnEnvironmentNamingNothingIsLoggedAndTheSearchGoesOn", false, "nowhere", false, true, true, "above",
                 "LUMARO_ASSETS names no folder"},
        RootCase{"BesideTheProgramBeforeAbove", false, "", true, true, true, "beside"},
        RootCase{"AboveTheProgramAsFromABuildFolder", false, "", false, true, true, "above"},
        RootCase{"TheWorkingFolder", false, "", false, false, true, "working"},
        RootCase{"NothingFoundIsLoggedAndLooksInTheWorkingFolder", false, "", false, false, false, "working",
                 "no assets folder beside the program, above it or in the working folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The process's folder is searched once, again when the environment names another folder, and
// a folder the program sets wins until it is reset.
TEST(AssetRoot, SearchesAgainOnlyWhenTheEnvironmentChanges) {
    testsupport::TempFolder first, second;
    {
        testsupport::ScopedEnv env("LUMARO_ASSETS", first.Path().string());
        EXPECT_EQ(AssetRoot::Get(), first.Path());
        fs::remove_all(first.Path());
        EXPECT_EQ(AssetRoot::Get(), first.Path()) << "the answer is kept";
        testsupport::ScopedEnv other("LUMARO_ASSETS", second.Path().string());
        EXPECT_EQ(AssetRoot::Get(), second.Path());
        AssetRoot::Set("/set-by-the-program");
        EXPECT_EQ(AssetRoot::Get(), fs::path("/set-by-the-program"));
        AssetRoot::Reset();
        EXPECT_EQ(AssetRoot::Get(), second.Path());
    }
    EXPECT_NE(AssetRoot::Get(), second.Path()) << "the environment as it was before";
}

}  // namespace
}  // namespace engine
