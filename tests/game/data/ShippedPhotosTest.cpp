// The shipped photos as the player sees them: every photo record has its picture and its
// thumbnail at the sizes the screens are laid out for, every picture is a picture of its own,
// not a copy or a recolour of another one of its album or of another album's, each character
// is told from the others at a glance, and each picture's face stays whole at every shape of
// window it is cover-fit into.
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
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/PictureFocus.h"
#include "engine/assets/Resources.h"
#include "engine/core/ImageFit.h"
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

// The look of a character in a thumbnail: the colours of her head (the picture's face with a
// third of a face more each side and above, where her hair is), as a histogram of 6 x 6 x 6
// colour bins over that box, after a grey-world balance of the whole thumbnail (so the light
// of the place, a night's blue or a dusk's orange, does not pass for her colours). Two heads
// differ by 1 - the histograms' intersection: 0 alike, 1 sharing no colour.
constexpr int kBins = 6;
using Colours = std::vector<double>;  // the share of the head's pixels in each bin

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

// `inside`: the outer ring of cells left out (where a thumbnail draws its grade's frame).
Grid GridOf(const SDL_Surface& image, bool inside = false) {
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
    for (int i = 0; i < kCols * kRows; ++i) sum[i] /= std::max(1, count[i]);
    if (inside) {
        Grid inner;
        for (int r = 1; r < kRows - 1; ++r)
            for (int c = 1; c < kCols - 1; ++c) inner.push_back(sum[r * kCols + c]);
        sum = std::move(inner);
    }
    double mean = 0;
    for (double v : sum) mean += v;
    mean /= static_cast<double>(sum.size());
    double variance = 0;
    for (double v : sum) variance += (v - mean) * (v - mean);
    const double deviation = std::max(1e-6, std::sqrt(variance / static_cast<double>(sum.size())));
    for (double& v : sum) v = (v - mean) / deviation;
    return sum;
}

Colours HeadOf(const SDL_Surface& image, engine::Rect face) {
    double mean[3] = {0, 0, 0};
    for (int y = 0; y < image.h; ++y) {
        const auto* row = static_cast<const Uint8*>(image.pixels) + y * image.pitch;
        for (int x = 0; x < image.w; ++x)
            for (int k = 0; k < 3; ++k) mean[k] += row[x * 4 + k];
    }
    const double grey = (mean[0] + mean[1] + mean[2]) / 3;
    double balance[3];
    for (int k = 0; k < 3; ++k) balance[k] = mean[k] > 0 ? grey / mean[k] : 1;
    const int x0 = std::max(0, static_cast<int>((face.x - face.w / 3) * image.w));
    const int x1 = std::min(image.w, static_cast<int>((face.x + face.w * 4 / 3) * image.w));
    const int y0 = std::max(0, static_cast<int>((face.y - face.h / 3) * image.h));
    const int y1 = std::min(image.h, static_cast<int>((face.y + face.h) * image.h));
    Colours histogram(kBins * kBins * kBins, 0.0);
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const Uint8*>(image.pixels) + y * image.pitch;
        for (int x = x0; x < x1; ++x) {
            int bin = 0;
            for (int k = 0; k < 3; ++k) bin = bin * kBins + std::min(kBins - 1, static_cast<int>(row[x * 4 + k] * balance[k] * kBins / 256));
            histogram[bin] += 1;
            ++count;
        }
    }
    for (double& v : histogram) v /= std::max(1, count);
    return histogram;
}

double HeadDistance(const Colours& a, const Colours& b) {
    double shared = 0;
    for (std::size_t i = 0; i < a.size(); ++i) shared += std::min(a[i], b[i]);
    return 1 - shared;
}

// A character's look over her album: the mean of her heads' histograms.
Colours MeanHead(const std::vector<const Colours*>& heads) {
    Colours out(heads.front()->size(), 0.0);
    for (const Colours* h : heads)
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += (*h)[i] / static_cast<double>(heads.size());
    return out;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Distance(const Grid& a, const Grid& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
    return total / static_cast<double>(a.size());
}

struct ShippedPhoto {
    int id = 0;
    int album = 0;
    int number = 0;
    std::string imagePath;
    Grid picture;
    Grid thumbnail;
    Grid pictureInside, thumbnailInside;  // inside the thumbnail's frame
    std::optional<engine::Rect> focus;
    Colours head;
    std::string bytes;  // the picture's file, to tell copies apart from look-alikes
};

// Reads every photo record and its two images once for all tests of this file.
class ShippedPhotosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(kAssets);
        engine::ForgetPictureFocus();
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
            photo.number = json.at("No").get<int>();
            photo.imagePath = json.at("ImagePath").get<std::string>();
            photo.focus = engine::PictureFocus(photo.imagePath);
            const Surface picture = LoadRgba(photo.imagePath);
            const Surface thumbnail = LoadRgba(photo.imagePath + "_thumb");
            if (picture && picture->w == kPictureWidth && picture->h == kPictureHeight) {
                photo.picture = GridOf(*picture);
                photo.pictureInside = GridOf(*picture, true);
                photo.bytes = *engine::Resources::ReadFile(*engine::Resources::Resolve(photo.imagePath, {".png", ".jpg", ".jpeg"}));
                if (!sample_) sample_ = Surface(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0)).release();
            } else {
                sizeFaults_.push_back(photo.imagePath + (picture ? " is " + std::to_string(picture->w) + "x" + std::to_string(picture->h) : " is missing"));
            }
            if (thumbnail && thumbnail->w == kThumbWidth && thumbnail->h == kThumbHeight) {
                photo.thumbnail = GridOf(*thumbnail);
                photo.thumbnailInside = GridOf(*thumbnail, true);
                if (photo.focus) photo.head = HeadOf(*thumbnail, *photo.focus);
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
        engine::ForgetPictureFocus();
        engine::Resources::ResetRoot();
    }

    static inline std::vector<ShippedPhoto>* photos_ = nullptr;
    static inline std::vector<std::string> sizeFaults_;
    static inline SDL_Surface* sample_ = nullptr;
};

TEST_F(ShippedPhotosTest, EveryRecordHasItsPictureAndThumbnailAtTheirSizes) {
    ASSERT_GE(photos_->size(), 100u);
    for (const auto& fault : sizeFaults_) ADD_FAILURE() << fault;
    // The thumbnail is a small copy of its own picture, not of another photo's (with the grade's
    // frame round it, which the full picture leaves to the screen that shows it: compared
    // inside the frame).
    double farthest = 0;
    for (const auto& photo : *photos_) {
        if (photo.picture.empty() || photo.thumbnail.empty()) continue;
        const double d = Distance(photo.pictureInside, photo.thumbnailInside);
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

// Five albums are five sequences of their own: a photo of one album is as far from every photo
// of another as the photos of one album are from each other, the same number in two albums
// included (the old art drew every album's numbers alike but for the character).
TEST_F(ShippedPhotosTest, PhotosOfTwoAlbumsDifferAsMuchAsPhotosOfOne) {
    std::vector<double> within, across;
    double closest = 1e9;
    std::pair<int, int> closestPair;
    for (std::size_t i = 0; i < photos_->size(); ++i) {
        for (std::size_t j = i + 1; j < photos_->size(); ++j) {
            const auto& a = (*photos_)[i];
            const auto& b = (*photos_)[j];
            if (a.picture.empty() || b.picture.empty()) continue;
            const double d = Distance(a.picture, b.picture);
            if (a.album == b.album) {
                within.push_back(d);
                continue;
            }
            across.push_back(d);
            EXPECT_GT(d, kMinDistance) << "photos " << a.id << " and " << b.id << " of two albums look alike";
            if (d < closest) closest = d, closestPair = {a.id, b.id};
        }
    }
    ASSERT_FALSE(within.empty());
    ASSERT_FALSE(across.empty());
    EXPECT_GE(Median(across), Median(within)) << "photos of two albums are more alike than photos of one";
    RecordProperty("closest_across", std::to_string(closestPair.first) + "/" + std::to_string(closestPair.second) + " " + std::to_string(closest));
    RecordProperty("median_within", std::to_string(Median(within)));
    RecordProperty("median_across", std::to_string(Median(across)));
}

// Each album is one character, told from the others at a glance by her head (hair colour and
// shape): no thumbnail's head is like one of another character's, no two characters' looks are
// alike, and nearly every thumbnail's head is nearest her own character's look. (The old art
// drew two characters with the same black hair in the same places and poses.)
TEST_F(ShippedPhotosTest, EveryCharactersThumbnailsAreHersAtAGlance) {
    std::map<int, std::vector<const ShippedPhoto*>> byAlbum;
    for (const auto& photo : *photos_) {
        EXPECT_TRUE(photo.focus) << photo.imagePath << " has no face (no focus file)";
        if (!photo.head.empty()) byAlbum[photo.album].push_back(&photo);
    }
    ASSERT_GE(byAlbum.size(), 2u);
    // Two heads of two characters differ by at least this (the shipped art's closest pair lies
    // near 0.28; the same head in another light near 0.1).
    constexpr double kHeadsApart = 0.2;
    // Two characters' looks (shipped: 0.44 at the closest).
    constexpr double kLooksApart = 0.3;
    // The share of thumbnails whose head is nearest their own character's look (shipped: nine
    // in ten; chance would be one in five).
    constexpr double kKnownAtAGlance = 0.85;
    std::map<int, Colours> looks;
    for (const auto& [album, photos] : byAlbum) {
        std::vector<const Colours*> heads;
        for (const auto* p : photos) heads.push_back(&p->head);
        looks[album] = MeanHead(heads);
    }
    double closestHeads = 1e9, closestLooks = 1e9;
    for (auto a = byAlbum.begin(); a != byAlbum.end(); ++a)
        for (auto b = std::next(a); b != byAlbum.end(); ++b) {
            const double looksApart = HeadDistance(looks[a->first], looks[b->first]);
            EXPECT_GT(looksApart, kLooksApart) << "the characters of albums " << a->first << " and " << b->first << " look alike";
            closestLooks = std::min(closestLooks, looksApart);
            for (const auto* p : a->second)
                for (const auto* q : b->second) {
                    const double d = HeadDistance(p->head, q->head);
                    EXPECT_GT(d, kHeadsApart) << p->imagePath << " and " << q->imagePath << " show heads alike";
                    closestHeads = std::min(closestHeads, d);
                }
        }
    int known = 0, all = 0;
    for (const auto& [album, photos] : byAlbum)
        for (const auto* p : photos) {
            int nearest = album;
            for (const auto& [other, look] : looks)
                if (HeadDistance(p->head, look) < HeadDistance(p->head, looks[nearest])) nearest = other;
            known += nearest == album;
            ++all;
        }
    EXPECT_GE(known, kKnownAtAGlance * all) << known << " of " << all << " thumbnails show their own character's look";
    RecordProperty("closest_heads", std::to_string(closestHeads));
    RecordProperty("closest_looks", std::to_string(closestLooks));
    RecordProperty("known_at_a_glance", std::to_string(known) + "/" + std::to_string(all));
}

// Every window shape the game takes (9:21 to 3:4) cover-fits each picture with its whole face
// in the part shown, its face aimed at the middle.
TEST_F(ShippedPhotosTest, EveryShapeOfWindowShowsTheWholeFace) {
    const std::pair<float, float> shapes[] = {{9, 21}, {9, 20}, {9, 19.5f}, {9, 16}, {2, 3}, {3, 4}};
    for (const auto& photo : *photos_) {
        if (!photo.focus) continue;
        const engine::Rect face{photo.focus->x * kPictureWidth, photo.focus->y * kPictureHeight, photo.focus->w * kPictureWidth,
                                photo.focus->h * kPictureHeight};
        for (const auto& [w, h] : shapes) {
            const auto f = engine::FitImage({kPictureWidth, kPictureHeight}, {0, 0, w * 100, h * 100}, engine::ImageFit::Cover, photo.focus);
            EXPECT_TRUE(face.x >= f.src.x - 0.5f && face.y >= f.src.y - 0.5f && face.x + face.w <= f.src.x + f.src.w + 0.5f &&
                        face.y + face.h <= f.src.y + f.src.h + 0.5f)
                << photo.imagePath << " loses part of its face at " << w << ":" << h;
        }
    }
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
