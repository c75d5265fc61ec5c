#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: lines go to stderr ("[info] ...") unless a capture is active. Colour tags in
// a line become terminal colours on a terminal and are stripped elsewhere (files, pipes, captures).
// Thread-safe: worker threads may log.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    struct Line {
        LogLevel level;
        std::string text;
    };

    // Sees every line, from any thread, before a capture or stderr does; null removes it. One at
    // a time (the tests' log check). Called under the log's lock: it must not log.
    using Observer = void (*)(LogLevel level, std::string_view message);
    static void SetObserver(Observer observer);

    // Collects every line written while it lives instead of printing it (for tests).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<Line> Lines() const;
        // True when some captured line contains the given text.
        bool Contains(std::string_view text) const;
        std::size_t Count(LogLevel level) const;
        void Clear();

    private:
        friend class Log;
        mutable std::mutex mutex_;
        std::vector<Line> lines_;
        Capture* previous_ = nullptr;
    };
};

}  // namespace engine
