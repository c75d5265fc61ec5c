/*
 * Checks how resource names become files and textures: paths are confined to the assets folder,
 * extensions are tried in turn, and a missing image turns into a placeholder. Textures belong to
 * the renderer of the running engine, so several tests start, nest or replace engines and ask the
 * matching renderer for sizes. The root is static state, set and restored around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "support/FakeRenderer.h"
#include "support/LogCheck.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The tests run on the project's real assets, so renaming Data/NewPlayer.json or
    // UI/Image/Badge_18 breaks them.
    void SetUp() override { Resources::SetRoot(std::string(LUMARO_SOURCE_DIR) + "/assets"); }
    void TearDown() override { Resources::ResetRoot(); }
};

TEST_F(ResourcesTest, PathsMayNotLeaveTheAssetsFolder) {
    // "Data/../../CMakeLists.txt" starts inside the folder and then climbs out, so looking at the
    // first component alone would not catch it. The .txt extension is offered so that the refusal
    // comes from the path.
    for (const char* bad : {"", "/etc/passwd", "../CMakeLists.txt", "Data/../../CMakeLists.txt"}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        EXPECT_FALSE(Resources::Resolve(bad, {".txt"})) << bad;
    }
    EXPECT_TRUE(Resources::IsSafePath("Data/NewPlayer"));
}

TEST_F(ResourcesTest, ResolvesWithOrWithoutTheExtension) {
    // A full file name needs no list. Without an extension the listed ones are tried, so .png
    // followed by .json finds the file and .png alone does not.
    EXPECT_TRUE(Resources::Resolve("Data/NewPlayer.json"));
    EXPECT_TRUE(Resources::Resolve("Data/NewPlayer", {".png", ".json"}));
    EXPECT_FALSE(Resources::Resolve("Data/NewPlayer", {".png"}));
    auto text = Resources::LoadText("Data/NewPlayer");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("photoList"), std::string::npos);
}

TEST_F(ResourcesTest, MissingImageGivesOneWarningAndAPlaceholder) {
    // The engine is started before the capture, which keeps anything logged during its start out
    // of the warning count.
    Engine engine{EngineOptions{}};
    Log::Capture cap;
    testsupport::ExpectLog expectMissing(engine::LogLevel::Warning, "no image at 'UI/Image/NoSuchImage', showing a placeholder", 1);
    const TextureId first = Resources::LoadTexture("UI/Image/NoSuchImage");
    const TextureId second = Resources::LoadTexture("UI/Image/NoSuchImage");
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, Resources::PlaceholderTexture());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1u);
    // The placeholder id is non-zero like that of a real texture, so a caller that must tell them
    // apart asks HasImage.
    EXPECT_FALSE(Resources::HasImage("UI/Image/NoSuchImage"));
}

TEST_F(ResourcesTest, TextureCacheStartsOverWithANewEngine) {
    TextureId fromFirst = 0;
    {
        // This engine is gone at the closing brace, before the next one starts. The later check
        // goes by the size its renderer reports, because equal id numbers from two renderers would
        // prove nothing.
        Engine engine{EngineOptions{}};
        fromFirst = Resources::PlaceholderTexture();
        EXPECT_EQ(Resources::PlaceholderTexture(), fromFirst);
    }
    Engine engine{EngineOptions{}};
    const auto size = engine.GetRenderer().GetTextureSize(Resources::PlaceholderTexture());
    EXPECT_EQ(size.width, 8);  // made by this engine's renderer, not a stale id
}

// An engine started while another runs makes its own textures; the one it ran inside keeps its
// own, kept art included, once it has gone.
TEST_F(ResourcesTest, EachEngineKeepsItsOwnTextures) {
    Engine outer{EngineOptions{}};
    const TextureId outerArt = Resources::LoadTexture("UI/Image/Badge_18");
    const TextureId outerPlaceholder = Resources::PlaceholderTexture();
    {
        // While the inner engine lives, lookups go to its textures. Once it is destroyed, the same
        // names must give the outer ids again.
        Engine inner{EngineOptions{}};
        const TextureId innerArt = Resources::LoadTexture("UI/Image/Badge_18");
        EXPECT_GT(inner.GetRenderer().GetTextureSize(innerArt).width, 0);
        EXPECT_EQ(inner.GetRenderer().GetTextureSize(Resources::PlaceholderTexture()).width, 8);
    }
    EXPECT_EQ(Resources::LoadTexture("UI/Image/Badge_18"), outerArt);
    EXPECT_EQ(Resources::PlaceholderTexture(), outerPlaceholder);
    EXPECT_GT(outer.GetRenderer().GetTextureSize(outerArt).width, 0);
}

// Textures come from the renderer handed over for the running world while the hand-over holds;
// once it ends, a texture still held lets go without reaching the renderer, which may be gone.
TEST_F(ResourcesTest, TexturesComeFromTheRendererHandedOverWhileItHolds) {
    Engine engine{EngineOptions{}};
    // Declared outside the block so that it outlives the renderer its texture came from.
    SharedTexture held;
    {
        auto renderer = std::make_unique<testsupport::FakeRenderer>();
        Subscription handedOver = Resources::UseRenderer(engine, *renderer);
        held = Resources::ShareTexture("UI/Image/Badge_18");
        ASSERT_TRUE(held);
        EXPECT_EQ(renderer->sizes.count(held.Id()), 1u);
        EXPECT_EQ(Resources::SharedTextureCount(), 1u);
        // The hand-over ends before the renderer is destroyed; in the other order Resources would
        // still refer to a dead renderer.
        handedOver.End();
        renderer.reset();
    }
    EXPECT_EQ(Resources::SharedTextureCount(), 0u) << "the engine's own renderer holds none";
    held.Reset();
    EXPECT_GT(engine.GetRenderer().GetTextureSize(Resources::LoadTexture("UI/Image/Badge_18")).width, 0);
}

}  // namespace
}  // namespace engine
