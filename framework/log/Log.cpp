/*
 * Discards messages at every logging entry point; only the colour formatting produces a result.
 */
#include "framework/log/Log.h"

#include <cctype>

namespace Parvell::Util {
namespace {
const char* ColorName(LogColor color) {
    switch (color) {
        case LogColor::Red: return "red";
        case LogColor::Yellow: return "yellow";
        case LogColor::Green: return "green";
        case LogColor::Blue: return "blue";
        case LogColor::Magenta: return "magenta";
        // ApplyColor handles None before calling here, so the empty name serves only as a
        // fallback.
        case LogColor::None: break;
    }
    return "";
}
}  // namespace

// Callers still build their message strings before these empty bodies run.
void Log::Info(const std::string&, LogColor) {}
void Log::Warning(const std::string&, LogColor) {}
void Log::Error(const std::string&, LogColor) {}
void Log::Assert(bool, const std::string&, LogColor) {}
void Log::LogMessage(const std::string&, LogType, LogColor) {}

// A null message counts as empty text, so a colour still yields its pair of tags.
std::string Log::ApplyColor(const std::string* message, LogColor color) {
    if (color == LogColor::None) return message ? *message : std::string();
    return std::string("<color=") + ColorName(color) + ">" + (message ? *message : std::string()) + "</color>";
}

}  // namespace Parvell::Util
