// A picture's focus file: read once from beside the picture; anything but a part of the picture
// is refused with a warning, and the picture is then centred.
#include "engine/assets/PictureFocus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "support/LogCheck.h"

namespace engine {
namespace {

// One focus file and its outcome; an empty focus means the text must be refused. The name also
// becomes the suffix of the generated test, so it has to be unique and made of characters that
// gtest accepts there.
struct FocusCase {
    const char* name;
    const char* text;
    std::optional<Rect> focus;
};
// gtest finds this by argument lookup and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class ReadPictureFocusTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(ReadPictureFocusTest, ReadsAPartOfThePictureOrRefuses) {
    const FocusCase& c = GetParam();
    // The expectation is optional because accepted cases should not wait for a warning. It is
    // created before the read so that it is in place when the warning is logged.
    std::optional<testsupport::ExpectLog> refused;
    if (!c.focus) refused.emplace(LogLevel::Warning, "picture focus test.focus.json is not a part of its picture", 1);
    const auto focus = ReadPictureFocus(c.text, "test.focus.json");
    // Stops the test on a mismatch, so that the dereference of the expected focus below cannot hit
    // an empty optional.
    ASSERT_EQ(focus.has_value(), c.focus.has_value());
    if (focus) {
        EXPECT_EQ(*focus, *c.focus);
    }
}

// A part must lie within the unit square: TheWhole ends exactly at 1 and is accepted, while
// PastTheEdge reaches 0.75 + 0.5 = 1.25 and is refused. A zero width, a number written as a string
// and a missing field are refused too.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadPictureFocusTest,
    ::testing::Values(FocusCase{"APart", R"({"x":0.25,"y":0.5,"w":0.5,"h":0.25})", Rect{0.25f, 0.5f, 0.5f, 0.25f}},
                      FocusCase{"TheWhole", R"({"x":0,"y":0,"w":1,"h":1})", Rect{0, 0, 1, 1}},
                      FocusCase{"PastTheEdge", R"({"x":0.75,"y":0.5,"w":0.5,"h":0.25})", std::nullopt},
                      FocusCase{"Negative", R"({"x":-0.1,"y":0.5,"w":0.5,"h":0.25})", std::nullopt},
                      FocusCase{"Empty", R"({"x":0.1,"y":0.5,"w":0,"h":0.25})", std::nullopt},
                      FocusCase{"Text", R"({"x":"0.1","y":0.5,"w":0.5,"h":0.25})", std::nullopt},
                      FocusCase{"Missing", R"({"x":0.1,"y":0.5,"w":0.5})", std::nullopt},
                      FocusCase{"NotJson", "x=0.1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFocusTest, ComesFromTheFileBesideThePictureOnce) {
    const auto root = std::filesystem::temp_directory_path() / ("lumaro-focus-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Photo");
    std::ofstream(root / "Photo/01.focus.json") << R"({"x":0.1,"y":0.2,"w":0.3,"h":0.4})";
    Resources::SetRoot(root);
    // Clears what earlier tests may have left remembered under the same picture names.
    ForgetPictureFocus();
    EXPECT_EQ(PictureFocus("Photo/01"), (Rect{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(PictureFocus("Photo/02"), std::nullopt);  // no file: centred
    // Remembered: a later change of the file is not read again until forgotten.
    std::ofstream(root / "Photo/01.focus.json") << R"({"x":0,"y":0,"w":1,"h":1})";
    EXPECT_EQ(PictureFocus("Photo/01"), (Rect{0.1f, 0.2f, 0.3f, 0.4f}));
    ForgetPictureFocus();
    EXPECT_EQ(PictureFocus("Photo/01"), (Rect{0, 0, 1, 1}));
    // Remembered focus and the root are global, so both are put back before the folder they refer
    // to is deleted.
    ForgetPictureFocus();
    Resources::ResetRoot();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
