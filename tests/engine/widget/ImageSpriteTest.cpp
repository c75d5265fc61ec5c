// An image holds its sprite's texture, shared with every other holder of the same file: the
// texture is loaded once however many images show it, stays while any of them does, and is freed
// when the last one changes its sprite or goes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/LogCheck.h"

namespace {

namespace fs = std::filesystem;
using engine::widget::Image;

class ImageSpriteTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = fs::temp_directory_path() / ("lumaro-sprites-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        for (const char* name : {"a", "b"}) WritePng(folder / (std::string(name) + ".png"));
        engine::Resources::SetRoot(folder);
        canvas = engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::widget::Canvas>();
        Frames(1);
        baseTextures = Eng().GetRenderer().TextureCount();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::ResetRoot();
        fs::remove_all(folder);
    }
    static void WritePng(const fs::path& file) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }
    // An image on the canvas showing the sprite.
    engine::Ref<Image> Add(const std::string& sprite) {
        auto object = engine::GameObject::Create("image", canvas);
        object->AddComponent<engine::widget::RectTransform>()->SetSizeDelta({20, 20});
        auto image = object->AddComponent<Image>();
        image->SetSprite(sprite);
        return image;
    }
    // Textures loaded for the sprites now.
    std::size_t Loaded() { return Eng().GetRenderer().TextureCount() - baseTextures; }

    fs::path folder;
    engine::Ref<engine::GameObject> canvas;
    std::size_t baseTextures = 0;
};

TEST_F(ImageSpriteTest, ImagesOfOneFileShareOneTexture) {
    auto first = Add("a"), second = Add("a"), third = Add("a.png");
    Frames(1);
    EXPECT_EQ(Loaded(), 1u);
    EXPECT_NE(first->Texture(), 0u);
    EXPECT_EQ(second->Texture(), first->Texture());
    EXPECT_EQ(third->Texture(), first->Texture()) << "the same file by another name";
}

TEST_F(ImageSpriteTest, ATextureLivesWhileAnyHolderShowsItAndGoesWithTheLast) {
    struct Case {
        const char* what;
        // Changes the second of two images that show "a"; `first` is left alone.
        std::function<void(engine::Ref<Image>& first, engine::Ref<Image>& second)> change;
        std::size_t loadedAfter;     // textures of the sprites once the change is drawn
        bool firstKeepsItsTexture;   // the first image still shows the texture it had
    };
    const std::vector<Case> cases = {
        {"one holder of two goes", [](auto&, auto& second) { engine::GameObject::Destroy(second->GetGameObject().Self()); },
         1, true},
        {"both holders go",
         [](auto& first, auto& second) {
             engine::GameObject::Destroy(first->GetGameObject().Self());
             engine::GameObject::Destroy(second->GetGameObject().Self());
         },
         0, false},
        {"one holder shows another file", [](auto&, auto& second) { second->SetSprite("b"); }, 2, true},
        {"both show another file",
         [](auto& first, auto& second) {
             first->SetSprite("b");
             second->SetSprite("b");
         },
         1, false},
        {"a holder's sprite set again", [](auto&, auto& second) { second->SetSprite("a"); }, 1, true},
        {"a holder given a texture of its own",
         [](auto&, auto& second) { second->SetTexture(engine::Resources::PlaceholderTexture()); }, 1, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        auto first = Add("a"), second = Add("a");
        Frames(1);
        const engine::TextureId shown = first->Texture();
        ASSERT_EQ(Loaded(), 1u) << c.what;
        c.change(first, second);
        Frames(1);
        // The placeholder is made on first use: it is not a sprite's texture.
        const std::size_t placeholder = c.what == std::string("a holder given a texture of its own") ? 1 : 0;
        EXPECT_EQ(Loaded() - placeholder, c.loadedAfter) << c.what;
        if (c.firstKeepsItsTexture) {
            EXPECT_EQ(first->Texture(), shown) << c.what;
        }
    }
}

TEST_F(ImageSpriteTest, ASpriteSetAgainIsNotLoadedAgain) {
    auto image = Add("a");
    Frames(1);
    const engine::TextureId shown = image->Texture();
    for (int i = 0; i < 50; ++i) {
        image->SetSprite("a");
        Frames(1);
    }
    EXPECT_EQ(image->Texture(), shown);
    EXPECT_EQ(Loaded(), 1u);
}

TEST_F(ImageSpriteTest, AMissingSpriteWarnsOnceAndDrawsPlain) {
    testsupport::ExpectLog expect(engine::LogLevel::Warning, "image: cannot load sprite missing", 1);
    auto image = Add("missing");
    for (int i = 0; i < 5; ++i) {
        image->SetSprite("missing");
        Frames(1);
    }
    EXPECT_EQ(image->Texture(), 0u);
    EXPECT_EQ(Loaded(), 0u);
}

}  // namespace
