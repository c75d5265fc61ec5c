// A flood of like events comes out as at most one log line a period, each counting what it stands for.
#include "server/http/LogThrottle.h"

#include <gtest/gtest.h>

#include <optional>

namespace server {
namespace {

TEST(LogThrottleTest, OneLineAPeriodCountingTheEventsSinceTheLast) {
    struct Step {
        const char* what;
        std::int64_t atMs;
        std::optional<std::uint64_t> line;  // the count a line is due with, none when quiet
    };
    const Step steps[] = {
        {"the first event is logged at once", 5000, 1},
        {"within the period: counted", 5001, std::nullopt},
        {"still within it", 5999, std::nullopt},
        {"the period is over: the two counted and this one", 6000, 3},
        {"a quiet spell changes nothing", 60000, 1},
        {"counted again", 60500, std::nullopt},
        {"a clock set back starts a new period", 1000, 2},
        {"which then holds as usual", 1999, std::nullopt},
    };
    LogThrottle throttle(1000);
    for (const auto& step : steps) EXPECT_EQ(throttle.Count(step.atMs), step.line) << step.what;
    EXPECT_EQ(throttle.Total(), 8u);
}

}  // namespace
}  // namespace server
