// The shipped photos as the player sees them: every photo record has its picture and its
// thumbnail at the sizes the screens are laid out for, and every picture is a picture of its
// own, not a copy or a recolour of another one of its album.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/screens/components/ScreenHelpers.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(LUMARO_SOURCE_DIR) / "assets";

// The picture fills a 9:16 phone screen without being blown up; the thumbnail fills the album
// page's slots and the result cards.
constexpr int kPictureWidth = 720, kPictureHeight = 1280;
constexpr int kThumbWidth = 270, kThumbHeight = 480;

// Pictures are compared as a grid of 18 x 32 cells of their brightness, each cell the mean of
// max(R, G, B) over its pixels, the grid then shifted and scaled to mean 0 and deviation 1.
// max(R, G, B) is the HSV value, which a change of hue leaves as it is, and the scaling
// removes a change of overall brightness or contrast: a recoloured copy of a picture has
// (almost) the grid of its original, however different its colours.
constexpr int kCols = 18, kRows = 32;
// Mean difference of two grids, in deviations. On the shipped art the closest two photos of one
// album (same character, other place, framing, light and outfit) lie at about 0.32, a thumbnail
// from its own picture at most about 0.06 (resampling and JPEG noise) and a recolour at about
// 0.004; 0.2 keeps every one of them clear of the line.
constexpr double kMinDistance = 0.2;

using Grid = std::vector<double>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The image at a resource path as 32-bit RGBA, or none.
Surface LoadRgba(const std::string& resourcePath) {
    const auto file = engine::Resources::Resolve(resourcePath, {".png", ".jpg", ".jpeg"});
    if (!file) return nullptr;
    Surface loaded(IMG_Load(file->string().c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// A recoloured copy: the hue turned by a third (channels rotated) and the brightness lowered,
// as a palette swap of one picture would give.
Surface Recoloured(const SDL_Surface& source) {
    Surface copy(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&source), SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < copy->h; ++y) {
        auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            Uint8* p = row + x * 4;
            const Uint8 r = p[0], g = p[1], b = p[2];
            p[0] = static_cast<Uint8>(b * 0.8);
            p[1] = static_cast<Uint8>(r * 0.8);
            p[2] = static_cast<Uint8>(g * 0.8);
        }
    }
    return copy;
}

Grid GridOf(const SDL_Surface& image) {
    Grid sum(kCols * kRows, 0.0);
    std::vector<int> count(kCols * kRows, 0);
    // Every second pixel each way is plenty for cells of 15 x 15 pixels and more.
    for (int y = 0; y < image.h; y += 2) {
        const auto* row = static_cast<const Uint8*>(image.pixels) + y * image.pitch;
        const int cy = y * kRows / image.h;
        for (int x = 0; x < image.w; x += 2) {
            const Uint8* p = row + x * 4;
            const int cell = cy * kCols + x * kCols / image.w;
            sum[cell] += std::max({p[0], p[1], p[2]});
            ++count[cell];
        }
    }
    double mean = 0;
    for (int i = 0; i < kCols * kRows; ++i) mean += sum[i] /= std::max(1, count[i]);
    mean /= kCols * kRows;
    double variance = 0;
    for (double v : sum) variance += (v - mean) * (v - mean);
    const double deviation = std::max(1e-6, std::sqrt(variance / (kCols * kRows)));
    for (double& v : sum) v = (v - mean) / deviation;
    return sum;
}

double Distance(const Grid& a, const Grid& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
    return total / static_cast<double>(a.size());
}

struct ShippedPhoto {
    int id = 0;
    int album = 0;
    std::string imagePath;
    Grid picture;
    Grid thumbnail;
    std::string bytes;  // the picture's file, to tell copies apart from look-alikes
};

// Reads every photo record and its two images once for all tests of this file.
class ShippedPhotosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(kAssets);
        photos_ = new std::vector<ShippedPhoto>;
        std::vector<fs::path> records;
        for (const auto& entry : fs::directory_iterator(kAssets / "Data" / "Photo")) records.push_back(entry.path());
        std::sort(records.begin(), records.end());
        for (const auto& record : records) {
            std::ifstream in(record);
            const auto json = nlohmann::json::parse(in);
            ShippedPhoto photo;
            photo.id = json.at("ID").get<int>();
            photo.album = json.at("AlbumID").get<int>();
            photo.imagePath = json.at("ImagePath").get<std::string>();
            const Surface picture = LoadRgba(photo.imagePath);
            const Surface thumbnail = LoadRgba(photo.imagePath + "_thumb");
            if (picture && picture->w == kPictureWidth && picture->h == kPictureHeight) {
                photo.picture = GridOf(*picture);
                photo.bytes = *engine::Resources::ReadFile(*engine::Resources::Resolve(photo.imagePath, {".png", ".jpg", ".jpeg"}));
                if (!sample_) sample_ = Surface(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0)).release();
            } else {
                sizeFaults_.push_back(photo.imagePath + (picture ? " is " + std::to_string(picture->w) + "x" + std::to_string(picture->h) : " is missing"));
            }
            if (thumbnail && thumbnail->w == kThumbWidth && thumbnail->h == kThumbHeight) {
                photo.thumbnail = GridOf(*thumbnail);
            } else {
                sizeFaults_.push_back(photo.imagePath + "_thumb" + (thumbnail ? " is " + std::to_string(thumbnail->w) + "x" + std::to_string(thumbnail->h) : " is missing"));
            }
            photos_->push_back(std::move(photo));
        }
    }
    static void TearDownTestSuite() {
        delete photos_;
        photos_ = nullptr;
        SDL_FreeSurface(sample_);
        sample_ = nullptr;
        engine::Resources::ResetRoot();
    }

    static inline std::vector<ShippedPhoto>* photos_ = nullptr;
    static inline std::vector<std::string> sizeFaults_;
    static inline SDL_Surface* sample_ = nullptr;
};

TEST_F(ShippedPhotosTest, EveryRecordHasItsPictureAndThumbnailAtTheirSizes) {
    ASSERT_GE(photos_->size(), 100u);
    for (const auto& fault : sizeFaults_) ADD_FAILURE() << fault;
    // The thumbnail is a small copy of its own picture, not of another photo's.
    double farthest = 0;
    for (const auto& photo : *photos_) {
        if (photo.picture.empty() || photo.thumbnail.empty()) continue;
        const double d = Distance(photo.picture, photo.thumbnail);
        EXPECT_LT(d, kMinDistance / 2) << photo.imagePath;
        farthest = std::max(farthest, d);
    }
    RecordProperty("farthest_thumbnail", std::to_string(farthest));
}

TEST_F(ShippedPhotosTest, SlotsShowTheThumbnailAndFallBackToThePicture) {
    const auto& first = photos_->front();
    EXPECT_EQ(Parvell::UI::Screens::ThumbnailPath(first.imagePath), first.imagePath + "_thumb");
    EXPECT_EQ(Parvell::UI::Screens::ThumbnailPath("Photo/0000/no-such-photo"), "Photo/0000/no-such-photo");
}

TEST_F(ShippedPhotosTest, NoTwoPhotosAreTheSamePicture) {
    std::map<std::string, int> byBytes;
    for (const auto& photo : *photos_) {
        if (photo.bytes.empty()) continue;
        const auto [it, inserted] = byBytes.emplace(photo.bytes, photo.id);
        EXPECT_TRUE(inserted) << "photos " << it->second << " and " << photo.id << " share one picture";
    }
}

TEST_F(ShippedPhotosTest, EachPictureDiffersFromTheOthersOfItsAlbumByAClearMargin) {
    double closest = 1e9;
    std::pair<int, int> closestPair;
    for (std::size_t i = 0; i < photos_->size(); ++i) {
        for (std::size_t j = i + 1; j < photos_->size(); ++j) {
            const auto& a = (*photos_)[i];
            const auto& b = (*photos_)[j];
            if (a.album != b.album || a.picture.empty() || b.picture.empty()) continue;
            const double d = Distance(a.picture, b.picture);
            EXPECT_GT(d, kMinDistance) << "photos " << a.id << " and " << b.id << " look alike";
            if (d < closest) closest = d, closestPair = {a.id, b.id};
        }
    }
    RecordProperty("closest", std::to_string(closestPair.first) + "/" + std::to_string(closestPair.second) + " " + std::to_string(closest));
}

// The measure must catch what the old art did: one picture in another colour.
TEST_F(ShippedPhotosTest, ARecolouredCopyCountsAsTheSamePicture) {
    ASSERT_NE(sample_, nullptr);
    const Surface recoloured = Recoloured(*sample_);
    const double d = Distance(GridOf(*sample_), GridOf(*recoloured));
    EXPECT_LT(d, kMinDistance / 5) << "a recolour would pass as a new photo";
    RecordProperty("recolour", std::to_string(d));
}

}  // namespace
