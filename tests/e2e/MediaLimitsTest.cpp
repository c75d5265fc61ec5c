// The whole game over content whose title music and pictures are tiny files that declare huge
// sizes: each is refused from its header with a log line naming it, the placeholder stands in
// for the pictures, and the game reaches the main view without SDL ever being asked for a
// block larger than the ordinary content needs.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "framework/ui/UIView.h"
#include "support/LogCheck.h"
#include "support/SdlAllocations.h"
#include "support/SoundTestFiles.h"
#include "support/WholeGameFixture.h"

namespace {

namespace fs = std::filesystem;

class MediaLimitsTest : public testsupport::WholeGameFixture {
protected:
    // The shipped content with the bombs in place of the title music, every photo and the
    // coin tab's draw icon.
    void SetUp() override {
        WholeGameFixture::SetUp();
        const fs::path corpus = kSource / "fuzz/corpus";
        content = dir / "content";
        fs::create_directories(content);
        fs::copy(kSource / "assets", content / "assets", fs::copy_options::recursive);
        fs::copy_file(corpus / "wav_clip/rate_1hz_mono_16bit.wav", content / "assets/Sound/BGM/Title.wav",
                      fs::copy_options::overwrite_existing);
        for (const auto& entry : fs::recursive_directory_iterator(content / "assets/Photo"))
            if (entry.path().extension() == ".jpg")
                fs::copy_file(corpus / "picture_header/jpeg_16000x16000_bomb.jpg", entry.path(), fs::copy_options::overwrite_existing);
        fs::copy_file(corpus / "picture_header/png_16000x16000_bomb.png", content / "assets/UI/Image/Icon7.png",
                      fs::copy_options::overwrite_existing);
        testsupport::gamerun::UseShippedContent(content, 2024);
        assets.emplace("LUMARO_ASSETS", (content / "assets").string());
    }
    void TearDown() override {
        WholeGameFixture::TearDown();
        assets.reset();
    }

    fs::path content;
    std::optional<testsupport::ScopedEnv> assets;
};

TEST_F(MediaLimitsTest, BombsAreRefusedAndTheGameReachesTheMainView) {
    const std::string title = (content / "assets/Sound/BGM/Title.wav").string();
    testsupport::ExpectLog music(engine::LogLevel::Warning, "Audio: clip 'Title' (" + title + ") is refused: it plays at 1 Hz");
    testsupport::ExpectLog photos(engine::LogLevel::Warning,
                                  ".jpg is refused: it declares 16000 x 16000 pixels, more than a photo may have",
                                  testsupport::ExpectLog::AnyCount{});
    // Once: a refused file is not read again each time the tab is drawn.
    testsupport::ExpectLog icon(engine::LogLevel::Warning,
                                "Icon7.png is refused: it declares 16000 x 16000 pixels, more than interface art may have", 1);
    testsupport::ExpectLog placeholder(engine::LogLevel::Warning, "showing a placeholder", testsupport::ExpectLog::AnyCount{});
    testsupport::ExpectLog silence(engine::LogLevel::Warning, "SoundManager: BGM AudioClip 'Title' not found!", testsupport::ExpectLog::AnyCount{});
    testsupport::SdlAllocations allocations;
    ASSERT_NO_FATAL_FAILURE(StartGame(540, 960));
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel());
    ASSERT_NO_FATAL_FAILURE(EnterMainView({270, 700}));
    engine_->Step(kFrame);
    engine_->GetRenderer().FinishPendingPictures();
    engine_->Step(kFrame);
    EXPECT_TRUE(Parvell::UI::UIView::IsElementActive(controller->GetMainView()->Root()));

    EXPECT_EQ(engine::Resources::LoadPicture("Photo/1001/01"), engine::Resources::PlaceholderTexture());
    EXPECT_EQ(engine::Resources::LoadTexture("UI/Image/Icon7"), engine::Resources::PlaceholderTexture());
    // The largest blocks of the ordinary content are a few megabytes (a photo, the lobby music
    // converted for the device); any of the bombs decoded would have asked for hundreds.
    EXPECT_LT(testsupport::SdlAllocations::Largest(), std::size_t{32} << 20);
    EXPECT_GT(photos.Seen(), 0u);
}

}  // namespace
