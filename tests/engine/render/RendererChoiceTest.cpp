// The renderer a run draws with: SDL as asked, or the null renderer with a logged reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "support/LogCheck.h"

namespace {

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // getenv returned. A variable that was not set leaves old_ empty, which tells the
        // destructor to remove it rather than set it to an empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literal passed
    // below does.
    const char* name_;
    std::optional<std::string> old_;
};

engine::RendererRequest Request(engine::RenderMode mode) {
    engine::RendererRequest request;
    request.mode = mode;
    request.width = 64;
    request.height = 128;
    request.title = "test";
    return request;
}

TEST(RendererChoice, EachModeGetsItsRendererOrTheNullOneWithAReason) {
    struct Case {
        const char* name;
        engine::RenderMode mode;
        const char* videoDriver;  // none: the environment's (off-screen in tests)
        bool sdl;
        const char* logged;
    };
    const Case cases[] = {
        {"null", engine::RenderMode::Null, nullptr, false, nullptr},
        {"off-screen", engine::RenderMode::Offscreen, nullptr, true, nullptr},
        {"no video driver", engine::RenderMode::Offscreen, "no-such-driver", false, "cannot start video"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled in place with emplace, since a temporary ScopedEnv would put the old value back
        // as it died. Declared ahead of the choice, it is destroyed after it, so the driver name
        // holds for the renderer's whole life.
        std::optional<ScopedEnv> driver;
        if (c.videoDriver) driver.emplace("SDL_VIDEODRIVER", c.videoDriver);
        engine::Log::Capture log;
        std::optional<testsupport::ExpectLog> expectReason;
        if (c.logged) expectReason.emplace(engine::LogLevel::Error, c.logged, 1);
        // The log capture and the expected error are set up before this line because the reason is
        // logged during construction.
        engine::RendererChoice choice(Request(c.mode));
        EXPECT_EQ(choice.Video(), c.sdl);
        EXPECT_EQ(choice.DrawsNothing(), !c.sdl);
        if (c.sdl)
            EXPECT_NE(dynamic_cast<engine::SdlRenderer*>(&choice.Get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<engine::NullRenderer*>(&choice.Get()), nullptr);
        // A case without a reason must log no error at all, so a silent fallback and a needless
        // complaint both fail.
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

}  // namespace
