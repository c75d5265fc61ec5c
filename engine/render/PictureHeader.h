#pragma once
#include <optional>
#include <string_view>

namespace engine {

// What a picture file's header says, read without decoding its pixels.
struct PictureHeader {
    int width = 0, height = 0;
    bool mayBeTransparent = false;   // PNG with an alpha channel or a transparent colour
};

// Reads the size of a PNG or JPEG from the file's first bytes; none when the bytes are neither
// or the header is cut short or implausible.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

// The header of the file at the path (only its first part is read); none when unreadable.
std::optional<PictureHeader> ReadPictureHeaderOfFile(const std::string& path);

}  // namespace engine
