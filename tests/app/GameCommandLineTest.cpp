// The game's flags, as main() reads them: both flag forms, and the mistakes it refuses.
#include "app/GameCommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace app {
namespace {

// Runs ParseGameCommandLine on argument lists held in two tables and checks the GameCommandLine it
// returns. Rows of the first table must all give one and the same result, so its expected values
// stand once in the test body; rows of the second each carry the error text they expect. The lists
// start at the first flag, with no program name. A last test covers help, an empty list and the
// usage text.
struct FormCase {
    const char* name;
    std::vector<std::string> args;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormCase; without it a failing case is printed as raw bytes.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class GameFlagFormsTest : public ::testing::TestWithParam<FormCase> {};

// The same line written with separate values and with "=" reads the same.
TEST_P(GameFlagFormsTest, ReadsEveryFlag) {
    const GameCommandLine line = ParseGameCommandLine(GetParam().args);
    EXPECT_EQ(line.error, "");
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 600);
    EXPECT_EQ(line.screenshot, "out.png");
    EXPECT_EQ(line.backend.dataFolder, "/tmp/lumaro data");
    // Two rows pass this address with a trailing slash and "Mixed" passes it without; all must
    // come out without one.
    EXPECT_EQ(line.backend.backendUrl, "http://127.0.0.1:8765");
    EXPECT_EQ(line.pictureBudgetMb, 64);
    EXPECT_FALSE(line.help);
}

// The last argument turns each row's name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, GameFlagFormsTest,
    ::testing::Values(FormCase{"Separate", {"--headless", "--frames", "600", "--screenshot", "out.png", "--data-dir",
                                             "/tmp/lumaro data", "--backend", "http://127.0.0.1:8765/", "--picture-budget", "64"}},
                      FormCase{"Joined", {"--headless", "--frames=600", "--screenshot=out.png", "--data-dir=/tmp/lumaro data",
                                           "--backend=http://127.0.0.1:8765/", "--picture-budget=64"}},
                      FormCase{"Mixed", {"--data-dir=/tmp/lumaro data", "--frames", "600", "--backend=http://127.0.0.1:8765",
                                          "--headless", "--picture-budget", "64", "--screenshot=out.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* says;  // part of the error
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class GameFlagRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GameFlagRefusedTest, SaysWhatIsWrong) {
    const GameCommandLine line = ParseGameCommandLine(GetParam().args);
    // A line accepted by mistake fails here too: its error is empty, and find() then returns npos.
    EXPECT_NE(line.error.find(GetParam().says), std::string::npos) << line.error;
}

// A flag with nothing after it and a flag with an empty joined value are different mistakes:
// "--data-dir" lacks a value, while "--data-dir=" has one that names no folder.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, GameFlagRefusedTest,
    ::testing::Values(RefusedCase{"Unknown", {"--what"}, "unknown option --what"},
                      RefusedCase{"UnknownWithValue", {"--what=3"}, "unknown option --what=3"},
                      RefusedCase{"MissingValue", {"--data-dir"}, "--data-dir needs a value"},
                      RefusedCase{"EmptyJoinedValue", {"--data-dir="}, "--data-dir needs a folder"},
                      RefusedCase{"FramesNotANumber", {"--frames=ten"}, "--frames wants a positive number"},
                      RefusedCase{"FramesZero", {"--frames", "0"}, "--frames wants a positive number"},
                      RefusedCase{"BudgetTooSmall", {"--picture-budget=2"}, "--picture-budget wants megabytes"},
                      RefusedCase{"BackendNotHttp", {"--backend=file:///etc/passwd"}, "--backend needs http://HOST:PORT"},
                      RefusedCase{"SwitchWithValue", {"--headless=yes"}, "--headless takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameCommandLineTest, HelpAndTheUsageNameEveryFlag) {
    EXPECT_TRUE(ParseGameCommandLine({"--help"}).help);
    EXPECT_TRUE(ParseGameCommandLine({"-h"}).help);
    const GameCommandLine none = ParseGameCommandLine({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.headless);
    EXPECT_EQ(none.backend.backendUrl, "");
    const std::string usage = GameUsage();
    // The list is kept by hand, so a new flag is checked only once it is added here. The last
    // entry is the joined form's pattern, not a flag.
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--data-dir", "--backend", "--picture-budget", "--name=VALUE"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace app
