// Cover fit with a focus: the picture's part that shows keeps the focus whole where the box's
// shape allows, centred on the aim, and never leaves the picture.
#include "engine/core/ImageFit.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace engine {
namespace {

struct FitCase {
    const char* name;
    Rect box;
    std::optional<Rect> focus;  // fractions of a 720 x 1280 picture
    Rect aim;                   // fractions of the box
    Rect src;                   // the part of the picture shown
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class CoverFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CoverFitTest, ShowsThePartThatKeepsTheFocus) {
    const FitCase& c = GetParam();
    const FittedImage f = FitImage({720, 1280}, c.box, ImageFit::Cover, c.focus, c.aim);
    EXPECT_EQ(f.dst, c.box);
    EXPECT_NEAR(f.src.x, c.src.x, 0.01f);
    EXPECT_NEAR(f.src.y, c.src.y, 0.01f);
    EXPECT_NEAR(f.src.w, c.src.w, 0.01f);
    EXPECT_NEAR(f.src.h, c.src.h, 0.01f);
}

// A 3:4 box shows 720 x 960 of the picture; a 9:21 box 548.57 x 1280.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CoverFitTest,
    ::testing::Values(
        FitCase{"NoFocusShowsTheMiddle", {0, 0, 1536, 2048}, std::nullopt, {0, 0, 1, 1}, {0, 160, 720, 960}},
        // A face low in the picture: the window moves down to keep its chin.
        FitCase{"LowFaceKeptWhole", {0, 0, 1536, 2048}, Rect{0.2f, 0.6f, 0.5f, 0.3f}, {0, 0, 1, 1}, {0, 320, 720, 960}},
        // Centred on the aim's middle (the upper half of the box) as far as the picture allows.
        FitCase{"AimedAtTheOpenPart", {0, 0, 1536, 2048}, Rect{0.2f, 0.3f, 0.5f, 0.15f}, {0, 0, 1, 0.5f}, {0, 240, 720, 960}},
        // Near the edge the window stops at the picture's edge.
        FitCase{"WindowStaysInThePicture", {0, 0, 1536, 2048}, Rect{0.2f, 0.0f, 0.5f, 0.1f}, {0, 0, 1, 1}, {0, 0, 720, 960}},
        // On a tall box the window moves sideways to the face.
        FitCase{"TallBoxFollowsTheFace", {0, 0, 900, 2100}, Rect{0.05f, 0.4f, 0.4f, 0.3f}, {0, 0, 1, 1}, {0, 0, 548.57f, 1280}},
        // A focus wider than the window is centred as well as it can be.
        FitCase{"FocusWiderThanTheWindow", {0, 0, 900, 2100}, Rect{0.0f, 0.4f, 1.0f, 0.3f}, {0, 0, 1, 1}, {85.71f, 0, 548.57f, 1280}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFitTest, StretchAndContainIgnoreTheFocus) {
    const Rect focus{0.1f, 0.1f, 0.2f, 0.2f};
    const FittedImage stretch = FitImage({720, 1280}, {0, 0, 100, 100}, ImageFit::Stretch, focus);
    EXPECT_EQ(stretch.src, (Rect{0, 0, 720, 1280}));
    const FittedImage contain = FitImage({720, 1280}, {0, 0, 1280, 1280}, ImageFit::Contain, focus);
    EXPECT_EQ(contain.src, (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(contain.dst, (Rect{280, 0, 720, 1280}));
}

}  // namespace
}  // namespace engine
