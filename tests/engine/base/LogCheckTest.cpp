/*
 * Tests the check that fails a test when warnings or errors are logged without being declared, or
 * declared without being logged. The first tests use a LogCheck directly: lines are logged while
 * ExpectLog objects declare some of them, and Verdict lists what does not fit. The others call the
 * listener's start and end hooks by hand around a pretend test and catch the failures it reports.
 * A Capture surrounds most of the logging without hiding it from the check.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "support/LogCheck.h"

using engine::Log;
using engine::LogLevel;
using testsupport::ExpectLog;
using testsupport::LogCheck;

namespace {

// One ExpectLog to build. `any` wins over `count`; without it a set count means exactly that many
// lines and an empty one means at least one.
struct Declared {
    LogLevel level;
    const char* text;
    std::optional<std::size_t> count;
    bool any = false;  // AnyCount
};

struct CheckCase {
    const char* name;
    std::vector<Declared> declared;
    std::function<void()> logs;
    // How many entries Verdict must list. A line of the wrong level costs two: the undeclared
    // error and the declared warning that never came.
    std::size_t problems;
};

void WarnTwice() {
    Log::Warning("disk full");
    Log::Warning("disk full");
}

}  // namespace

// A check of its own inside the test, so what it finds is looked at rather than failing the test.
TEST(LogCheckTest, VerdictTellsUndeclaredAndUnmetLines) {
    // In "one declaration per line" both texts match both lines. Each line counts for a single
    // declaration, so each sees 1; counting a line for both would give 2 and break the exact
    // counts. The thread cases join before returning, so their line is in before the verdict.
    const std::vector<CheckCase> cases = {
        {"nothing logged", {}, [] {}, 0},
        {"info is never a fault", {}, [] { Log::Info("started"); }, 0},
        {"undeclared warning", {}, [] { Log::Warning("disk full"); }, 1},
        {"undeclared error", {}, [] { Log::Error("bad record"); }, 1},
        {"declared warning", {{LogLevel::Warning, "disk", {}}}, [] { Log::Warning("disk full"); }, 0},
        {"declared is by level", {{LogLevel::Warning, "disk", {}}}, [] { Log::Error("disk full"); }, 2},
        {"declared but never logged", {{LogLevel::Error, "bad record", {}}}, [] {}, 1},
        {"at least once takes many", {{LogLevel::Warning, "disk", {}}}, WarnTwice, 0},
        {"exact count met", {{LogLevel::Warning, "disk", 2}}, WarnTwice, 0},
        {"exact count exceeded", {{LogLevel::Warning, "disk", 1}}, WarnTwice, 1},
        {"zero forbids", {{LogLevel::Warning, "disk", 0}}, [] { Log::Warning("disk full"); }, 1},
        {"any count takes none", {{LogLevel::Warning, "disk", {}, true}}, [] {}, 0},
        {"any count takes many", {{LogLevel::Warning, "disk", {}, true}}, WarnTwice, 0},
        {"one declaration per line",
         {{LogLevel::Warning, "disk", 1}, {LogLevel::Warning, "full", 1}},
         WarnTwice,
         0},
        {"other thread's warning counts", {}, [] { std::thread([] { Log::Warning("late"); }).join(); }, 1},
        {"other thread's declared warning",
         {{LogLevel::Warning, "late", 1}},
         [] { std::thread([] { Log::Warning("late"); }).join(); },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives outside the inner block, so the verdict comes after the expectations are gone and
        // has to remember what they declared and saw.
        LogCheck check;
        {
            Log::Capture quiet;  // a capture does not hide lines from the check
            // Held by pointer, so an expectation stays at its address when the vector grows.
            std::vector<std::unique_ptr<ExpectLog>> expectations;
            for (const auto& d : c.declared) {
                if (d.any)
                    expectations.push_back(std::make_unique<ExpectLog>(d.level, d.text, ExpectLog::AnyCount{}));
                else if (d.count)
                    expectations.push_back(std::make_unique<ExpectLog>(d.level, d.text, *d.count));
                else
                    expectations.push_back(std::make_unique<ExpectLog>(d.level, d.text));
            }
            c.logs();
        }
        EXPECT_EQ(check.Verdict().size(), c.problems);
    }
}

// The verdict can be asked for more than once: the same expectation counts as one problem before
// its line is logged and as none afterwards.
TEST(LogCheckTest, ExpectationsStillAliveAreJudgedAsTheyStand) {
    LogCheck check;
    ExpectLog expect(LogLevel::Warning, "disk");
    EXPECT_EQ(check.Verdict().size(), 1u);
    Log::Capture quiet;
    Log::Warning("disk full");
    EXPECT_EQ(expect.Seen(), 1u);
    EXPECT_TRUE(check.Verdict().empty());
}

// The listener every test program installs, driven around a pretend test: its failures land
// on this test, where the fake reporter takes them.
TEST(LogCheckTest, ListenerFailsTheTestOnUndeclaredWarning) {
    testsupport::LogCheckListener listener;
    // The running test's own info stands in for the pretend test, as the hooks need a TestInfo.
    const auto& test = *::testing::UnitTest::GetInstance()->current_test_info();
    // The macro demands exactly one non-fatal failure containing the text, so a second complaint
    // from the listener would fail this too.
    EXPECT_NONFATAL_FAILURE(
        {
            listener.OnTestStart(test);
            Log::Capture quiet;
            Log::Warning("cannot open sound");
            listener.OnTestEnd(test);
        },
        "unexpected warning: cannot open sound");
}

// EXPECT_NONFATAL_FAILURE cannot state that nothing failed, so the results are intercepted by hand
// and counted.
TEST(LogCheckTest, ListenerPassesDeclaredWarning) {
    testsupport::LogCheckListener listener;
    const auto& test = *::testing::UnitTest::GetInstance()->current_test_info();
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        listener.OnTestStart(test);
        {
            // The declared text needs to be only a part of the line, which here goes on with a
            // file name. The declaration ends before OnTestEnd and must still count there.
            ExpectLog expect(LogLevel::Warning, "cannot open sound");
            Log::Capture quiet;
            Log::Warning("cannot open sound 'click.wav'");
        }
        listener.OnTestEnd(test);
    }
    // Checked after the fake reporter is gone; inside its scope a failure of this very line would
    // land in `results` and go unnoticed.
    EXPECT_EQ(results.size(), 0);
}

TEST(LogCheckTest, ListenerFailsTheTestOnDeclaredButMissingLine) {
    testsupport::LogCheckListener listener;
    const auto& test = *::testing::UnitTest::GetInstance()->current_test_info();
    // The expectation is gone before anything is logged, and the listener must still report it at
    // the end, with the number of lines seen.
    EXPECT_NONFATAL_FAILURE(
        {
            listener.OnTestStart(test);
            { ExpectLog expect(LogLevel::Error, "bad record"); }
            listener.OnTestEnd(test);
        },
        "containing \"bad record\", saw 0");
}
