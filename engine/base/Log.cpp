/*
 * Sends each line to the observer, then to the innermost capture or, without one, to stderr.
 * g_logMutex guards both globals and is held for the whole write, so lines from different threads
 * do not mix. Captures form a stack through previous_.
 */
#include "engine/base/Log.h"

#include <cstdio>

#include <unistd.h>

#include "engine/base/LogMarkup.h"

namespace engine {
namespace {
std::mutex g_logMutex;
Log::Capture* g_capture = nullptr;
Log::Observer g_observer = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// A terminal shows the lines' colour tags as colours; a file or pipe gets plain text.
LogMarkupOutput StderrMarkup() {
    // Checked once, at the first line printed; a later redirection of stderr is not noticed.
    static const LogMarkupOutput output = isatty(fileno(stderr)) ? LogMarkupOutput::Ansi : LogMarkupOutput::Strip;
    return output;
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_logMutex);
    // The observer gets the message with its tags still in place.
    if (g_observer) g_observer(level, message);
    if (g_capture) {
        // Readers of a capture take only its own mutex, so a write needs both, always g_logMutex
        // first.
        std::lock_guard inner(g_capture->mutex_);
        g_capture->lines_.push_back({level, RenderLogMarkup(message, LogMarkupOutput::Strip)});
        return;
    }
    const std::string text = RenderLogMarkup(message, StderrMarkup());
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetObserver(Observer observer) {
    std::lock_guard lock(g_logMutex);
    g_observer = observer;
}

Log::Capture::Capture() {
    std::lock_guard lock(g_logMutex);
    previous_ = g_capture;
    g_capture = this;
}

Log::Capture::~Capture() {
    std::lock_guard lock(g_logMutex);
    // Captures must end in reverse order of creation, or g_capture would point to one already
    // destroyed.
    g_capture = previous_;
}

std::vector<Log::Line> Log::Capture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Log::Capture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::Capture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.level == level;
    return n;
}

void Log::Capture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
