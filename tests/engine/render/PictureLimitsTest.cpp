// Picture files are judged by their bytes before any decoder sees them: only PNG and JPEG, and
// only sizes within the limits of what the picture is for. The refused files are the ones that
// once took gigabytes (a few hundred bytes declaring 16000 x 16000 pixels) or reached decoders
// of formats the game never ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/sdl/SdlPicture.h"
#include "support/LogCheck.h"
#include "support/SdlAllocations.h"

namespace {

namespace fs = std::filesystem;
using engine::PictureKind;

const fs::path kCorpus = fs::path(LUMARO_SOURCE_DIR) / "fuzz/corpus/picture_header";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG signature and header declaring w x h pixels, and nothing after it.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

struct Refused {
    const char* name;
    const char* file;
    PictureKind kind;
    const char* why;
    bool headerShows = true;   // the first bytes alone show it, before the whole file is read
};

class RefusedPictureTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedPictureTest, IsRefusedWithItsReasonBeforeAnyDecoderRuns) {
    const Refused& c = GetParam();
    const std::string path = (kCorpus / c.file).string();
    testsupport::ExpectLog expect(engine::LogLevel::Warning, "picture " + path + " is refused: " + c.why, 1);
    testsupport::SdlAllocations allocations;
    const engine::SdlPicture picture = engine::LoadSdlPicture(path, c.kind);
    EXPECT_EQ(picture.surface, nullptr);
    // Every decoder SDL_image has allocates through SDL; none was reached.
    EXPECT_EQ(testsupport::SdlAllocations::Count(), 0u);

    if (!c.headerShows) return;
    std::optional<engine::PictureHeader> header;
    EXPECT_EQ(engine::PictureRefusal(Read(kCorpus / c.file), c.kind, header), c.why);
    EXPECT_FALSE(header);
}

INSTANTIATE_TEST_SUITE_P(
    Reproducers, RefusedPictureTest,
    ::testing::Values(
        Refused{"JpegPhoto16000", "jpeg_16000x16000_bomb.jpg", PictureKind::Photo,
                "it declares 16000 x 16000 pixels, more than a photo may have (4096 a side, 8388608 in all)"},
        Refused{"PngIcon16000", "png_16000x16000_bomb.png", PictureKind::Interface,
                "it declares 16000 x 16000 pixels, more than interface art may have (4096 a side, 4194304 in all)"},
        Refused{"JpegPhoto30311", "jpeg_30311x15475_bomb.jpg", PictureKind::Photo,
                "it declares 30311 x 15475 pixels, more than a photo may have (4096 a side, 8388608 in all)"},
        Refused{"Svg", "svg_24_bytes.svg", PictureKind::Interface, "it is neither a PNG nor a JPEG file"},
        Refused{"Bmp", "bmp_40000x40000.bmp", PictureKind::Photo, "it is neither a PNG nor a JPEG file"},
        Refused{"BrokenJpeg", "jpeg_scan_first.jpg", PictureKind::Photo, "its header is broken"},
        // A chunk claiming 16 MB of a 76-byte file: the PNG decoder would read past the end forever.
        Refused{"PngChunkPastTheEnd", "png_chunk_past_the_end_loops.png", PictureKind::Interface,
                "its chunks run past the end of the file", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLimitsTest, EachKindHasItsOwnSideAndTotalLimits) {
    struct Case {
        const char* name;
        std::uint32_t w, h;
        bool photo, interface;
    };
    const Case cases[] = {
        {"shipped photo", 720, 1280, true, true},
        {"widest shipped art", 1520, 400, true, true},
        {"a side at the limit", 4096, 16, true, true},
        {"a side past the limit", 4097, 16, false, false},
        {"8 Mpx: a photo, too many for art", 4096, 2048, true, false},
        {"past 8 Mpx", 4096, 2049, false, false},
        {"no pixels", 0, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::PictureHeader> header;
        EXPECT_EQ(engine::PictureRefusal(PngHeader(c.w, c.h), PictureKind::Photo, header).empty(), c.photo);
        EXPECT_EQ(header.has_value(), c.photo);
        if (header) {
            EXPECT_EQ(header->format, engine::PictureFormat::Png);
        }
        EXPECT_EQ(engine::PictureRefusal(PngHeader(c.w, c.h), PictureKind::Interface, header).empty(), c.interface);
    }
}

TEST(PictureLimitsTest, AcceptedPicturesDecodeWithTheirFormatsOwnDecoder) {
    // A JPEG named .png and a PNG named .jpg still read: the bytes decide the decoder.
    const fs::path folder = fs::temp_directory_path() / ("lumaro-limits-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(kCorpus / "jpeg_8x8.jpg", folder / "jpeg.png");
    fs::copy_file(fs::path(LUMARO_SOURCE_DIR) / "assets/UI/Image/Button_Pink.png", folder / "png.jpg");
    for (const char* name : {"jpeg.png", "png.jpg"}) {
        const engine::SdlPicture picture = engine::LoadSdlPicture((folder / name).string(), PictureKind::Interface);
        ASSERT_NE(picture.surface, nullptr) << name << ": " << SDL_GetError();
        const auto header = engine::ReadPictureHeaderOfFile((folder / name).string());
        ASSERT_TRUE(header);
        EXPECT_EQ(picture.surface->w, header->width);
        EXPECT_EQ(picture.surface->h, header->height);
        SDL_FreeSurface(picture.surface);
    }
    fs::remove_all(folder);
}

// The renderers turn refused files away as a photo (decoded when drawn) and as interface art
// (decoded at once) alike: nothing is decoded and nothing is held.
TEST(PictureLimitsTest, TheRenderersGiveNoTextureForARefusedFile) {
    for (const engine::RenderMode mode : {engine::RenderMode::Offscreen, engine::RenderMode::Null}) {
        SCOPED_TRACE(mode == engine::RenderMode::Null ? "null renderer" : "software renderer");
        engine::EngineOptions options;
        options.render = mode;
        options.width = options.height = 64;
        auto eng = std::make_unique<engine::Engine>(options);
        engine::Renderer& r = eng->GetRenderer();
        const std::string jpeg = (kCorpus / "jpeg_16000x16000_bomb.jpg").string();
        const std::string png = (kCorpus / "png_16000x16000_bomb.png").string();
        testsupport::ExpectLog photo(engine::LogLevel::Warning, "picture " + jpeg + " is refused", 2);
        testsupport::ExpectLog art(engine::LogLevel::Warning, "picture " + png + " is refused", 2);
        EXPECT_EQ(r.LoadPicture(jpeg), 0u);
        EXPECT_EQ(r.LoadTexture(jpeg), 0u);
        EXPECT_EQ(r.LoadPicture(png), 0u);
        EXPECT_EQ(r.LoadTexture(png), 0u);
        r.FinishPendingPictures();
        EXPECT_EQ(r.Pictures().peakBytes, 0u);
        EXPECT_EQ(r.Pictures().pending, 0);
    }
}

}  // namespace
