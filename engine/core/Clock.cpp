/*
 * Supplies the current time in UTC milliseconds and turns such a time into a local calendar date.
 * A replaceable time source and an optional fixed offset, both held in file-level variables, take
 * precedence over the system's clock and time zone. The date comes from arithmetic alone: shift by
 * the offset, floor to whole days, split the day count.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace engine {
namespace {
std::function<std::int64_t()> g_source;
std::optional<int> g_offset;

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Eras are 400 years of 146097 days, with years starting on 1 March so that a leap day falls
    // last. Day 0 gives era 4, yoe 369, doy 306 and mp 10, hence 1970-01-01.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

std::int64_t Clock::UtcNowMs() {
    if (g_source) return g_source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetSource(std::function<std::int64_t()> source) { g_source = std::move(source); }

int Clock::LocalOffsetMinutes() {
    if (g_offset) return *g_offset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

void Clock::SetLocalOffsetMinutes(int minutes) { g_offset = minutes; }
void Clock::ResetLocalOffset() { g_offset.reset(); }

std::string Clock::LocalDate(std::int64_t utcMs) {
    const std::int64_t localMs = utcMs + static_cast<std::int64_t>(LocalOffsetMinutes()) * 60000;
    std::int64_t days = localMs / 86400000;
    // Division truncates towards zero, so times before the epoch need one day less: -1 ms gives 0,
    // then -1, which is 1969-12-31.
    if (localMs % 86400000 < 0) --days;
    int y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    return buf;
}

}  // namespace engine
