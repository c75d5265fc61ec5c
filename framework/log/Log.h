#pragma once
#include <stdexcept>
#include <string>

namespace Parvell::Util {

enum class LogColor { None = 0, Red = 1, Yellow = 2, Green = 3, Blue = 4, Magenta = 5 };
enum class LogType { Info = 0, Warning = 1, Error = 2, Assert = 3 };

// The framework's logging facade. It is switched off: every call returns at once and writes
// nothing (code that must be heard writes to the engine's log directly).
class Log {
public:
    Log() = delete;

    static void Info(const std::string& message, LogColor color = LogColor::None);
    static void Warning(const std::string& message, LogColor color = LogColor::None);
    static void Error(const std::string& message, LogColor color = LogColor::None);
    // Does nothing, whatever the condition. See PARVELL_ASSERT for the form that compiles away.
    static void Assert(bool condition, const std::string& message, LogColor color = LogColor::Red);

    // Takes the object's text and discards it; a missing object is a null-reference error.
    template <class T>
        requires requires(const T* o) { o->ToString(); }
    static void Info(const T* object) {
        Discard(TextOf(object));
    }
    template <class T>
        requires requires(const T* o) { o->ToString(); }
    static void Warning(const T* object) {
        Discard(TextOf(object));
    }
    template <class T>
        requires requires(const T* o) { o->ToString(); }
    static void Error(const T* object) {
        Discard(TextOf(object));
    }

private:
    friend struct LogTestAccess;
    template <class T>
    static std::string TextOf(const T* object) {
        if (!object) throw std::invalid_argument("object is null");
        return object->ToString();
    }
    static void Discard(const std::string&) {}
    static void LogMessage(const std::string& message, LogType level, LogColor color = LogColor::None);
    // Wraps the message in colour tags; None returns it unchanged.
    static std::string ApplyColor(const std::string* message, LogColor color);
};

}  // namespace Parvell::Util

// Assertions through the facade; left out entirely (arguments unevaluated) unless the build
// defines PARVELL_ASSERTIONS.
#ifdef PARVELL_ASSERTIONS
#define PARVELL_ASSERT(condition, message) ::Parvell::Util::Log::Assert((condition), (message))
#else
#define PARVELL_ASSERT(condition, message) ((void)0)
#endif
