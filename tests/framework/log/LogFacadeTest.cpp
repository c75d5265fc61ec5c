/*
 * Checks that the logging facade writes nothing to the engine log while still rejecting a null
 * object, and that messages are wrapped in colour tags correctly.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "framework/log/Log.h"

namespace Parvell::Util {
// Forwards to the colour helper so the tests can check its text directly, as the log calls
// themselves produce no output to inspect.
struct LogTestAccess {
    static std::string ApplyColor(const std::string* m, LogColor c) { return Log::ApplyColor(m, c); }
};
}  // namespace Parvell::Util

namespace {

using Parvell::Util::Log;
using Parvell::Util::LogColor;

struct Named {
    std::string ToString() const { return "named"; }
};

TEST(LogFacade, EveryCallIsSilent) {
    engine::Log::Capture cap;
    Log::Info("x", LogColor::Red);
    Log::Warning("x");
    Log::Error("x");
    Log::Assert(false, "x");
    Named n;
    Log::Info(&n);
    PARVELL_ASSERT(false, "never evaluated");
    EXPECT_TRUE(cap.Lines().empty());
    const Named* none = nullptr;
    // Silence does not extend to arguments: a null object pointer still throws.
    EXPECT_THROW(Log::Warning(none), std::invalid_argument);
}

TEST(LogFacade, ColourTags) {
    using Parvell::Util::LogTestAccess;
    const std::string m = "hello";
    EXPECT_EQ(LogTestAccess::ApplyColor(&m, LogColor::Magenta), "<color=magenta>hello</color>");
    EXPECT_EQ(LogTestAccess::ApplyColor(&m, LogColor::None), "hello");
    // A null message counts as empty text and keeps its tags.
    EXPECT_EQ(LogTestAccess::ApplyColor(nullptr, LogColor::Blue), "<color=blue></color>");
}

}  // namespace
