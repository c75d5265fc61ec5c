// Picture sizes read from the first bytes of PNG and JPEG files, and the files that give none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/PictureHeader.h"

namespace {

// Checks the picture sizes and transparency flag that the header readers report, against expected
// values. ReadCorpus loads a sample as raw bytes for ReadPictureHeader, which works on memory,
// while ReadPictureHeaderOfFile is given paths. A sample that cannot be opened comes back as an
// empty string, with no error raised here.
std::string ReadCorpus(const std::string& name) {
    std::ifstream in(std::filesystem::path(LUMARO_SOURCE_DIR) / "fuzz/corpus/picture_header" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureHeaderTest, SizesComeFromTheHeaderAlone) {
    struct Case {
        const char* file;
        int width, height;
        bool transparent;
    };
    for (const Case& c : {Case{"png_rgba.png", 3, 2, true}, Case{"png_rgb_trns.png", 3, 2, true},
                          Case{"jpeg_app_before_frame.jpg", 720, 1280, false}, Case{"jpeg_progressive.jpg", 270, 480, false}}) {
        const auto header = engine::ReadPictureHeader(ReadCorpus(c.file));
        // Stops the whole test on the first missing header, because the lines below dereference
        // it; the size checks only record a failure and go on.
        ASSERT_TRUE(header) << c.file;
        EXPECT_EQ(header->width, c.width) << c.file;
        EXPECT_EQ(header->height, c.height) << c.file;
        EXPECT_EQ(header->mayBeTransparent, c.transparent) << c.file;
    }
}

TEST(PictureHeaderTest, BrokenOrImplausibleHeadersGiveNone) {
    for (const char* file : {"png_zero_width.png", "png_huge.png", "png_cut_in_ihdr.png", "jpeg_scan_first.jpg",
                             "jpeg_zero_length.jpg", "jpeg_frame_cut.jpg", "empty"})
        EXPECT_FALSE(engine::ReadPictureHeader(ReadCorpus(file))) << file;
    EXPECT_FALSE(engine::ReadPictureHeader("GIF89a...."));
}

TEST(PictureHeaderTest, AFrameBeyondTheFirstBlockIsFoundInTheWholeFile) {
    // The shipped photos, and a camera block larger than the first read.
    const auto photo = engine::ReadPictureHeaderOfFile(std::string(LUMARO_SOURCE_DIR) + "/assets/Photo/1001/01.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 720);
    EXPECT_EQ(photo->height, 1280);
    const std::string body = ReadCorpus("jpeg_app_before_frame.jpg");
    const auto file = std::filesystem::temp_directory_path() / "lumaro-header-test.jpg";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(file, std::ios::binary) << body;
    const auto big = engine::ReadPictureHeaderOfFile(file.string());
    // Removed before the assertion, since a failing ASSERT_TRUE returns at once and would leave
    // the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width, 720);
    // A path that cannot be opened must give an empty result.
    EXPECT_FALSE(engine::ReadPictureHeaderOfFile("/nonexistent/picture.png"));
}

}  // namespace
