#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

class ExpectLog;

// What the code logged against what the test declared. Every test gets one from the test
// program's main (LogCheckListener); a test may open its own to look at the check itself.
// The innermost open check sees every line from every thread, whether or not a Log::Capture
// takes the line too.
class LogCheck {
public:
    struct Problem {
        std::string file;  // empty: where the test is
        int line = 0;
        std::string text;
    };

    LogCheck();
    ~LogCheck();
    LogCheck(const LogCheck&) = delete;
    LogCheck& operator=(const LogCheck&) = delete;

    // Each warning or error no expectation declared, and each expectation not met (those still
    // alive are judged as they stand). Empty when the check passes.
    std::vector<Problem> Verdict() const;

    // Routes the engine's log into the open checks; the test program's main calls it once.
    static void Install();

private:
    friend class ExpectLog;
    friend void ObserveLine(engine::LogLevel, std::string_view);
    void Observe(engine::LogLevel level, std::string_view text);

    // Not owned: an expectation leaves this list when it ends, and a check that ends first
    // detaches those still alive.
    std::vector<ExpectLog*> expectations_;  // alive, oldest first
    std::vector<Problem> problems_;
    LogCheck* outer_ = nullptr;  // the check open before this one, open again after it
};

// Declares, while it lives, that the code logs lines of this level containing this text: at
// least once, exactly `count` times, or (AnyCount, for what a fixture leaves out on purpose, such
// as the content folder) any number of times. Lines from other threads count.
class ExpectLog {
public:
    struct AnyCount {};
    ExpectLog(engine::LogLevel level, std::string text,
              std::source_location where = std::source_location::current());
    ExpectLog(engine::LogLevel level, std::string text, std::size_t count,
              std::source_location where = std::source_location::current());
    ExpectLog(engine::LogLevel level, std::string text, AnyCount,
              std::source_location where = std::source_location::current());
    ~ExpectLog();
    ExpectLog(const ExpectLog&) = delete;
    ExpectLog& operator=(const ExpectLog&) = delete;

    // Lines matched so far.
    std::size_t Seen() const;

private:
    friend class LogCheck;
    bool Matches(engine::LogLevel level, std::string_view text) const;
    bool Full() const { return count_ && seen_ >= *count_; }
    std::optional<LogCheck::Problem> Judge() const;

    engine::LogLevel level_;
    std::string text_;
    std::optional<std::size_t> count_;
    bool any_ = false;
    std::size_t seen_ = 0;
    std::source_location where_;
    LogCheck* check_ = nullptr;  // the check open when it began; none once that one ended
};

// A fixture's declarations, made in its set-up and ended with it.
class ExpectLogs {
public:
    // Lines the fixture makes happen on purpose (content it leaves out), any number of times.
    void Any(engine::LogLevel level, std::string text, std::source_location where = std::source_location::current()) {
        list_.push_back(std::make_unique<ExpectLog>(level, std::move(text), ExpectLog::AnyCount{}, where));
    }
    // A line that must come, at least once, before the fixture ends (its tear-down included).
    void Add(engine::LogLevel level, std::string text, std::source_location where = std::source_location::current()) {
        list_.push_back(std::make_unique<ExpectLog>(level, std::move(text), where));
    }

private:
    std::vector<std::unique_ptr<ExpectLog>> list_;
};

// Opens a LogCheck for each test and fails the test on its verdict; lines logged outside any
// test (suite set-up, late worker threads) fail the program once all tests ran.
class LogCheckListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override;
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override;

private:
    std::unique_ptr<LogCheck> outside_;
    std::unique_ptr<LogCheck> test_;
};

}  // namespace testsupport
