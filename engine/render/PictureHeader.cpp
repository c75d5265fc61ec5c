#include "engine/render/PictureHeader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Larger pictures than this are taken for broken headers: 16384 squared is already 1 GB of pixels.
constexpr int kMaxSide = 16384;

// Photos are drawn at most at the screen's size and interface art at a fraction of it; the
// shipped ones are 720 x 1280 and at most 1520 x 400. Decoded, a picture at the limit takes
// 32 MB (photo) or 16 MB (interface), well inside the picture budget.
constexpr PictureLimits kPhotoLimits{4096, std::int64_t{8} << 20};
constexpr PictureLimits kInterfaceLimits{4096, std::int64_t{4} << 20};

// The size a header declares, before any judgement of it.
struct Declared {
    std::uint32_t width = 0, height = 0;
    bool transparent = false;
};

std::uint32_t Big32(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

unsigned Big16(std::string_view b, std::size_t at) {
    return (unsigned(std::uint8_t(b[at])) << 8) | unsigned(std::uint8_t(b[at + 1]));
}

bool IsPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8); }
bool IsJpeg(std::string_view b) { return b.size() >= 3 && std::uint8_t(b[0]) == 0xFF && std::uint8_t(b[1]) == 0xD8; }

std::optional<Declared> Png(std::string_view b) {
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
    return Declared{Big32(b, 16), Big32(b, 20), transparent};
}

std::optional<Declared> Jpeg(std::string_view b) {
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
            return Declared{Big16(b, at + 7), Big16(b, at + 5), false};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<Declared> DeclaredSize(std::string_view bytes) {
    if (IsPng(bytes)) return Png(bytes);
    if (IsJpeg(bytes)) return Jpeg(bytes);
    return std::nullopt;
}

std::optional<PictureHeader> Plausible(const Declared& d, PictureFormat format) {
    if (d.width == 0 || d.height == 0 || d.width > kMaxSide || d.height > kMaxSide) return std::nullopt;
    return PictureHeader{static_cast<int>(d.width), static_cast<int>(d.height), d.transparent, format};
}

// The bytes a file's header is judged by, and what they declare.
struct HeaderBytes {
    std::string bytes;
    std::optional<Declared> declared;
};

// The file's first block, and only when that holds a PNG or JPEG start but no size, the rest of
// the file from the same read (a large block of camera data may come before a JPEG's frame);
// none when it cannot be opened. The size sits near the start: most files are read no further.
std::optional<HeaderBytes> ReadHeaderBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    HeaderBytes h;
    h.bytes.assign(4096, '\0');
    in.read(h.bytes.data(), static_cast<std::streamsize>(h.bytes.size()));
    h.bytes.resize(static_cast<std::size_t>(in.gcount()));
    h.declared = DeclaredSize(h.bytes);
    if (!h.declared && in && (IsPng(h.bytes) || IsJpeg(h.bytes))) {
        h.bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        h.declared = DeclaredSize(h.bytes);
    }
    return h;
}

// The header of bytes that declare `declared`; none when they declare nothing plausible.
std::optional<PictureHeader> HeaderOf(std::string_view bytes, const std::optional<Declared>& declared) {
    if (!declared) return std::nullopt;
    return Plausible(*declared, IsPng(bytes) ? PictureFormat::Png : PictureFormat::Jpeg);
}

// PictureRefusal with the size the bytes declare already read.
std::string Refusal(std::string_view bytes, const std::optional<Declared>& declared, PictureKind kind,
                    std::optional<PictureHeader>& header) {
    header.reset();
    if (!IsPng(bytes) && !IsJpeg(bytes)) return "it is neither a PNG nor a JPEG file";
    if (!declared) return "its header is broken";
    const PictureLimits limits = LimitsOf(kind);
    const bool sideTooLong = declared->width > static_cast<std::uint32_t>(limits.maxSide) ||
                             declared->height > static_cast<std::uint32_t>(limits.maxSide);
    // Two sides within the limit multiply without overflow.
    if (sideTooLong || std::int64_t{declared->width} * declared->height > limits.maxPixels) {
        return "it declares " + std::to_string(declared->width) + " x " + std::to_string(declared->height) +
               " pixels, more than " + NameOf(kind) + " may have (" + std::to_string(limits.maxSide) + " a side, " +
               std::to_string(limits.maxPixels) + " in all)";
    }
    header = HeaderOf(bytes, declared);
    if (!header) return "its header declares no pixels";
    return {};
}

}  // namespace

PictureLimits LimitsOf(PictureKind kind) { return kind == PictureKind::Photo ? kPhotoLimits : kInterfaceLimits; }

const char* NameOf(PictureKind kind) { return kind == PictureKind::Photo ? "a photo" : "interface art"; }

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) { return HeaderOf(bytes, DeclaredSize(bytes)); }

std::optional<PictureHeader> ReadPictureHeaderOfFile(const std::string& path) {
    const auto h = ReadHeaderBytes(path);
    if (!h) return std::nullopt;
    return HeaderOf(h->bytes, h->declared);
}

bool PngChunksComplete(std::string_view b) {
    if (!IsPng(b)) return false;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint64_t length = Big32(b, at);
        if (length > b.size() - at - 12) return false;
        if (b.substr(at + 4, 4) == "IEND") return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

std::string PictureRefusal(std::string_view bytes, PictureKind kind, std::optional<PictureHeader>& header) {
    return Refusal(bytes, DeclaredSize(bytes), kind, header);
}

std::optional<PictureHeader> ReadAcceptedPictureHeader(const std::string& path, PictureKind kind) {
    const auto h = ReadHeaderBytes(path);
    if (!h) return std::nullopt;
    std::optional<PictureHeader> header;
    const std::string why = Refusal(h->bytes, h->declared, kind, header);
    if (!why.empty()) {
        Log::Warning("picture " + path + " is refused: " + why);
        return std::nullopt;
    }
    return header;
}

}  // namespace engine
