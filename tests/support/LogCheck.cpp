/*
 * Judges logged lines against declared expectations. A line passes through ObserveLine to the
 * innermost open check, which credits it to a matching expectation or, for a warning or error,
 * records a problem. Open checks form a stack linked through outer_ with g_open on top, and an
 * expectation attaches to whichever check is open when it is constructed. One mutex guards all
 * this state; Observe, Matches and Judge do not lock it themselves and need a caller that holds
 * it. The listener keeps one check for the whole run, nests another for each test, and turns their
 * verdicts into test failures.
 */
#include "support/LogCheck.h"

#include <algorithm>
#include <mutex>

namespace testsupport {
namespace {
// Guards every check and expectation; taken under the engine's log lock, never the other way.
std::mutex g_mutex;
LogCheck* g_open = nullptr;

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void ObserveLine(engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    // With no check open the line is ignored.
    if (g_open) g_open->Observe(level, text);
}

void LogCheck::Install() { engine::Log::SetObserver(&ObserveLine); }

LogCheck::LogCheck() {
    std::lock_guard lock(g_mutex);
    outer_ = g_open;
    g_open = this;
}

LogCheck::~LogCheck() {
    std::lock_guard lock(g_mutex);
    // An expectation may outlive its check; clearing the pointer makes its destructor return
    // without touching the destroyed check.
    for (ExpectLog* expectation : expectations_) expectation->check_ = nullptr;
    // Checks close in the reverse order they opened; tolerate one closing out of turn.
    if (g_open == this) {
        g_open = outer_;
    } else {
        // If A, B and C opened in that order and B closes first, C is relinked to A, so no link to
        // B remains.
        for (LogCheck* c = g_open; c; c = c->outer_)
            if (c->outer_ == this) c->outer_ = outer_;
    }
}

void LogCheck::Observe(engine::LogLevel level, std::string_view text) {
    // The newest matching expectation with room takes the line; when all are full, the newest
    // matching one takes it and so fails its count.
    ExpectLog* taker = nullptr;
    // With two matching expectations of count 1, the first line goes to the newer and the second
    // to the older; a third finds both full and goes to the newer, which then fails with 2 seen.
    for (auto it = expectations_.rbegin(); it != expectations_.rend(); ++it) {
        if (!(*it)->Matches(level, text)) continue;
        if (!taker) taker = *it;
        if (!(*it)->Full()) {
            taker = *it;
            break;
        }
    }
    if (taker) {
        ++taker->seen_;
        return;
    }
    // Tested only after matching, so an info line can satisfy an expectation but is never a
    // problem by itself.
    if (level == engine::LogLevel::Info) return;
    problems_.push_back({{}, 0, std::string("unexpected ") + LevelName(level) + ": " + std::string(text)});
}

std::vector<LogCheck::Problem> LogCheck::Verdict() const {
    std::lock_guard lock(g_mutex);
    // Works on a copy, so judging live expectations leaves no mark on the check and they can still
    // be met later.
    std::vector<Problem> problems = problems_;
    for (const ExpectLog* expectation : expectations_)
        if (auto problem = expectation->Judge()) problems.push_back(*problem);
    return problems;
}

ExpectLog::ExpectLog(engine::LogLevel level, std::string text, std::source_location where)
    : level_(level), text_(std::move(text)), where_(where) {
    std::lock_guard lock(g_mutex);
    check_ = g_open;
    if (check_) check_->expectations_.push_back(this);
}

ExpectLog::ExpectLog(engine::LogLevel level, std::string text, std::size_t count, std::source_location where)
    : ExpectLog(level, std::move(text), where) {
    // The delegated constructor has already released this non-recursive mutex, so locking again
    // cannot deadlock.
    std::lock_guard lock(g_mutex);
    count_ = count;
}

ExpectLog::ExpectLog(engine::LogLevel level, std::string text, AnyCount, std::source_location where)
    : ExpectLog(level, std::move(text), where) {
    std::lock_guard lock(g_mutex);
    any_ = true;
}

ExpectLog::~ExpectLog() {
    std::lock_guard lock(g_mutex);
    if (!check_) return;
    auto& list = check_->expectations_;
    // Leaves the list before being judged; a failure is then stored in the check, where a later
    // Verdict still finds it.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (auto problem = Judge()) check_->problems_.push_back(*problem);
}

std::size_t ExpectLog::Seen() const {
    std::lock_guard lock(g_mutex);
    return seen_;
}

bool ExpectLog::Matches(engine::LogLevel level, std::string_view text) const {
    return level == level_ && text.find(text_) != std::string_view::npos;
}

std::optional<LogCheck::Problem> ExpectLog::Judge() const {
    // A count of 0 means the line must not appear: it passes at 0 seen and fails at 1.
    const bool met = any_ || (count_ ? seen_ == *count_ : seen_ > 0);
    if (met) return std::nullopt;
    std::string wanted = count_ ? "exactly " + std::to_string(*count_) : std::string("at least one");
    return LogCheck::Problem{where_.file_name(), static_cast<int>(where_.line()),
                             "expected " + wanted + " " + LevelName(level_) + " line(s) containing \"" + text_ +
                                 "\", saw " + std::to_string(seen_)};
}

void LogCheckListener::OnTestProgramStart(const ::testing::UnitTest&) { outside_ = std::make_unique<LogCheck>(); }

void LogCheckListener::OnTestStart(const ::testing::TestInfo&) { test_ = std::make_unique<LogCheck>(); }

void LogCheckListener::OnTestEnd(const ::testing::TestInfo& test) {
    if (!test_) return;
    const auto problems = test_->Verdict();
    // Closing the test's check makes the outer one current again before the failures are reported.
    test_.reset();
    for (const auto& p : problems) {
        if (p.file.empty())
            ADD_FAILURE_AT(test.file(), test.line()) << p.text;
        else
            ADD_FAILURE_AT(p.file.c_str(), p.line) << p.text;
    }
}

void LogCheckListener::OnEnvironmentsTearDownStart(const ::testing::UnitTest&) {
    if (!outside_) return;
    const auto problems = outside_->Verdict();
    outside_.reset();
    for (const auto& p : problems) {
        if (p.file.empty())
            ADD_FAILURE() << "logged outside any test: " << p.text;
        else
            ADD_FAILURE_AT(p.file.c_str(), p.line) << p.text;
    }
}

}  // namespace testsupport
