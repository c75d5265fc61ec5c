#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Wall-clock time, injectable so tests can pin "now".
class Clock {
public:
    // Milliseconds since 1970-01-01 UTC.
    static std::int64_t UtcNowMs();
    // Replaces the time source (a null function restores the system clock).
    static void SetSource(std::function<std::int64_t()> source);
    // Offset of local time from UTC in minutes (injectable, 0 = UTC in tests).
    static int LocalOffsetMinutes();
    static void SetLocalOffsetMinutes(int minutes);
    static void ResetLocalOffset();
    // "yyyy-MM-dd" of the local date at the given UTC time.
    static std::string LocalDate(std::int64_t utcMs);
};

}  // namespace engine
