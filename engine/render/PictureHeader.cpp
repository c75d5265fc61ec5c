#include "engine/render/PictureHeader.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {
namespace {

// Larger pictures than this are taken for broken headers: 16384 squared is already 1 GB of pixels.
constexpr int kMaxSide = 16384;

std::uint32_t Big32(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

unsigned Big16(std::string_view b, std::size_t at) {
    return (unsigned(std::uint8_t(b[at])) << 8) | unsigned(std::uint8_t(b[at + 1]));
}

std::optional<PictureHeader> Plausible(std::uint32_t w, std::uint32_t h, bool transparent) {
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return PictureHeader{static_cast<int>(w), static_cast<int>(h), transparent};
}

std::optional<PictureHeader> Png(std::string_view b) {
    // Signature, then the IHDR chunk: length, type, width, height, depth, colour type.
    if (b.size() < 26 || b.substr(12, 4) != "IHDR") return std::nullopt;
    const unsigned colour = std::uint8_t(b[25]);
    bool transparent = colour == 4 || colour == 6;
    // A transparent colour comes in a tRNS chunk before the first IDAT.
    for (std::size_t at = 8; at + 8 <= b.size();) {
        const std::uint32_t length = Big32(b, at);
        const std::string_view type = b.substr(at + 4, 4);
        if (type == "tRNS") transparent = true;
        if (type == "IDAT" || type == "IEND" || length > b.size()) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    return Plausible(Big32(b, 16), Big32(b, 20), transparent);
}

std::optional<PictureHeader> Jpeg(std::string_view b) {
    // Segments after the start marker until a start of frame, which holds the size.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {   // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;   // end, or pixels before any frame
        const unsigned length = Big16(b, at + 2);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            return Plausible(Big16(b, at + 7), Big16(b, at + 5), false);
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return Png(bytes);
    if (bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8) return Jpeg(bytes);
    return std::nullopt;
}

std::optional<PictureHeader> ReadPictureHeaderOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The size sits near the start; a large block of camera data before it needs the whole file.
    std::string bytes(4096, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (auto header = ReadPictureHeader(bytes)) return header;
    if (!in) return std::nullopt;   // the whole file was read
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadPictureHeader(bytes + rest);
}

}  // namespace engine
