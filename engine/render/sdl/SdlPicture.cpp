#include "engine/render/sdl/SdlPicture.h"

#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Even uncompressed, a picture at the largest size a kind allows takes less.
constexpr std::streamoff kMaxFileBytes = std::streamoff{64} << 20;

std::uint32_t* RowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

bool Opaque(SDL_Surface* s, int x, int y) { return (RowOf(s, y)[x] >> 24) == 0xFF; }

// The opaque rectangle grown from the centre: the longest opaque run through the middle, then
// as many whole opaque runs beside it as there are; across and down, the larger wins. Mostly
// opaque pictures with soft or round edges (buttons, panels) get nearly all of their inside.
SDL_Rect FindCore(SDL_Surface* s) {
    const int w = s->w, h = s->h, cx = w / 2, cy = h / 2;
    if (w == 0 || h == 0 || !Opaque(s, cx, cy)) return {0, 0, 0, 0};
    auto grow = [&](bool rows) {
        // Along the middle row (or column)...
        const int n = rows ? w : h, c = rows ? cx : cy;
        auto at = [&](int along, int across) { return rows ? Opaque(s, along, across) : Opaque(s, across, along); };
        const int mid = rows ? cy : cx, span = rows ? h : w;
        int a0 = c, a1 = c + 1;
        while (a0 > 0 && at(a0 - 1, mid)) --a0;
        while (a1 < n && at(a1, mid)) ++a1;
        // ...then whole runs beside it.
        auto full = [&](int across) {
            for (int along = a0; along < a1; ++along)
                if (!at(along, across)) return false;
            return true;
        };
        int b0 = mid, b1 = mid + 1;
        while (b0 > 0 && full(b0 - 1)) --b0;
        while (b1 < span && full(b1)) ++b1;
        return rows ? SDL_Rect{a0, b0, a1 - a0, b1 - b0} : SDL_Rect{b0, a0, b1 - b0, a1 - a0};
    };
    const SDL_Rect across = grow(true), down = grow(false);
    return across.w * across.h >= down.w * down.h ? across : down;
}

void WarnRefused(const std::string& path, const std::string& refusal) {
    if (!refusal.empty()) Log::Warning("picture " + path + " is refused: " + refusal);
}

}  // namespace

void PreparePicture(SDL_Surface* s, SdlPicture& out) {
    out.opaque = false;
    out.core = {0, 0, 0, 0};
    if (SDL_LockSurface(s) != 0) return;
    const int w = s->w, h = s->h;
    auto row = [&](int y) { return RowOf(s, y); };
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const std::uint32_t* p = row(y);
        for (int x = 0; x < w; ++x)
            if ((p[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (!opaque) {
        // One pass over a copy of the alpha: a transparent pixel next to visible ones takes their
        // mean colour (its alpha stays 0). Smooth scaling only ever mixes neighbours, so one
        // pass is enough.
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(row(y)[x] >> 24);
        for (int y = 0; y < h; ++y) {
            std::uint32_t* p = row(y);
            for (int x = 0; x < w; ++x) {
                if (alpha[static_cast<std::size_t>(y) * w + x] != 0) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (alpha[static_cast<std::size_t>(ny) * w + nx] == 0) continue;
                        const std::uint32_t q = row(ny)[nx];
                        r += (q >> 16) & 0xFF;
                        g += (q >> 8) & 0xFF;
                        b += q & 0xFF;
                        ++n;
                    }
                if (n) p[x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
            }
        }
    }
    out.opaque = opaque;
    out.core = opaque ? SDL_Rect{0, 0, w, h} : FindCore(s);
    SDL_UnlockSurface(s);
}

SDL_Surface* DecodePicture(std::string_view bytes, const PictureHeader& header) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The format's own decoder, never the one that guesses the format from the bytes.
    SDL_Surface* raw = header.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (raw && (raw->w != header.width || raw->h != header.height)) {
        const int w = raw->w, h = raw->h;
        SDL_FreeSurface(raw);
        SDL_SetError("the pixels are %d x %d, the header says %d x %d", w, h, header.width, header.height);
        return nullptr;
    }
    return raw;
}

namespace {

// LoadPictureFile without the warning: `refusal` says why the file was refused.
SDL_Surface* ReadPictureFile(const std::string& path, PictureKind kind, std::string& refusal) {
    refusal.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size > kMaxFileBytes) {
        refusal = "the file holds " + std::to_string(size) + " bytes, more than any picture may (" +
                  std::to_string(kMaxFileBytes) + ")";
        return nullptr;
    }
    in.seekg(0);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<PictureHeader> header;
    refusal = PictureRefusal(bytes, kind, header);
    if (refusal.empty() && header->format == PictureFormat::Png && !PngChunksComplete(bytes))
        refusal = "its chunks run past the end of the file";
    if (!refusal.empty()) return nullptr;
    return DecodePicture(bytes, *header);
}

}  // namespace

SdlPicture ReadSdlPicture(const std::string& path, PictureKind kind, std::string& refusal) {
    SDL_Surface* raw = ReadPictureFile(path, kind, refusal);
    if (!raw) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) return {};
    SdlPicture picture;
    picture.surface = argb;
    PreparePicture(argb, picture);
    return picture;
}

SdlPicture LoadSdlPicture(const std::string& path, PictureKind kind) {
    std::string refusal;
    SdlPicture picture = ReadSdlPicture(path, kind, refusal);
    WarnRefused(path, refusal);
    return picture;
}

SDL_Surface* LoadPictureFile(const std::string& path, PictureKind kind) {
    std::string refusal;
    SDL_Surface* raw = ReadPictureFile(path, kind, refusal);
    WarnRefused(path, refusal);
    return raw;
}

}  // namespace engine
