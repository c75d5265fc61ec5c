#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "support/LogCheck.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(std::string(LUMARO_SOURCE_DIR) + "/assets"); }
    void TearDown() override { Resources::ResetRoot(); }
};

TEST_F(ResourcesTest, PathsMayNotLeaveTheAssetsFolder) {
    for (const char* bad : {"", "/etc/passwd", "../CMakeLists.txt", "Data/../../CMakeLists.txt"}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        EXPECT_FALSE(Resources::Resolve(bad, {".txt"})) << bad;
    }
    EXPECT_TRUE(Resources::IsSafePath("Data/NewPlayer"));
}

TEST_F(ResourcesTest, ResolvesWithOrWithoutTheExtension) {
    EXPECT_TRUE(Resources::Resolve("Data/NewPlayer.json"));
    EXPECT_TRUE(Resources::Resolve("Data/NewPlayer", {".png", ".json"}));
    EXPECT_FALSE(Resources::Resolve("Data/NewPlayer", {".png"}));
    auto text = Resources::LoadText("Data/NewPlayer");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("photoList"), std::string::npos);
}

TEST_F(ResourcesTest, MissingImageGivesOneWarningAndAPlaceholder) {
    Engine engine{EngineOptions{}};
    Log::Capture cap;
    testsupport::ExpectLog expectMissing(engine::LogLevel::Warning, "no image at 'UI/Image/NoSuchImage', showing a placeholder", 1);
    const TextureId first = Resources::LoadTexture("UI/Image/NoSuchImage");
    const TextureId second = Resources::LoadTexture("UI/Image/NoSuchImage");
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, Resources::PlaceholderTexture());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1u);
    EXPECT_FALSE(Resources::HasImage("UI/Image/NoSuchImage"));
}

TEST_F(ResourcesTest, TextureCacheStartsOverWithANewEngine) {
    TextureId fromFirst = 0;
    {
        Engine engine{EngineOptions{}};
        fromFirst = Resources::PlaceholderTexture();
        EXPECT_EQ(Resources::PlaceholderTexture(), fromFirst);
    }
    Engine engine{EngineOptions{}};
    const auto size = engine.GetRenderer().GetTextureSize(Resources::PlaceholderTexture());
    EXPECT_EQ(size.width, 8);  // made by this engine's renderer, not a stale id
}

}  // namespace
}  // namespace engine
