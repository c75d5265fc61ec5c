#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The picture formats the game reads; every other format is refused before any decoder sees it.
enum class PictureFormat { Png, Jpeg };

// What a picture file's header says, read without decoding its pixels.
struct PictureHeader {
    int width = 0, height = 0;
    bool mayBeTransparent = false;   // PNG with an alpha channel or a transparent colour
    PictureFormat format = PictureFormat::Png;
};

// What a picture is for; each kind has its own size limits.
enum class PictureKind { Photo, Interface };

// The largest picture of a kind that is decoded: per side and in all.
struct PictureLimits {
    int maxSide = 0;
    std::int64_t maxPixels = 0;
};
// The limits of a kind.
PictureLimits LimitsOf(PictureKind kind);
// "a photo", "interface art": for log lines.
const char* NameOf(PictureKind kind);

// Reads the size of a PNG or JPEG from the file's first bytes; none when the bytes are neither
// or the header is cut short or implausible.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

// The header of the file at the path (only its first part is read); none when unreadable.
std::optional<PictureHeader> ReadPictureHeaderOfFile(const std::string& path);

// Why picture bytes may not be decoded as `kind`: not a PNG or JPEG by their bytes, a broken
// header, or a declared size beyond the kind's limits. Empty when they may; `header` is then set.
std::string PictureRefusal(std::string_view bytes, PictureKind kind, std::optional<PictureHeader>& header);

// Whether the whole of a PNG file's chunks lie inside it, up to its end chunk. The PNG decoder
// reads past the end of a file whose chunks claim more than it holds over and over, without end.
bool PngChunksComplete(std::string_view wholeFile);

// The header of the file at the path when it may be decoded as `kind` (PictureRefusal). A file
// that is there but refused gives none and one warning naming the file and why; a file that
// cannot be opened gives none silently (its caller reports the missing picture).
std::optional<PictureHeader> ReadAcceptedPictureHeader(const std::string& path, PictureKind kind);

}  // namespace engine
