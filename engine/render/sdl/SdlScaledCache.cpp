#include "engine/render/sdl/SdlScaledCache.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/sdl/SdlTexturePixels.h"

namespace engine {
namespace {

// Halvings made of a picture at most: past a sixteenth the moving sizes are tiny anyway.
constexpr int kLevels = 4;

// Where a level's entry is kept: its own source part marks it as no copy's.
SDL_Rect LevelMark(int level) { return SDL_Rect{INT_MIN, level, 0, 0}; }

int Halved(int size, int level) { return std::max(1, size >> level); }

}  // namespace

SDL_Texture* SdlScaledCache::Scale(SDL_Texture* picture, const SDL_Rect* from, int w, int h, Uint8 alpha) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr);
    if (alpha == 255)
        if (SDL_Texture* scaled = ScaleInPlace(picture, from, w, h)) return scaled;
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    // A plain smooth copy: no tint, no blending, so the software renderer takes its fast
    // linear stretch (a faded copy: its colours as they are, its alpha times the opacity). The
    // picture's own drawing state is put back afterwards.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(picture, &mode);
    SDL_GetTextureColorMod(picture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture, &a);
    SDL_GetTextureScaleMode(picture, &scale);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, alpha);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, scaled);
    SDL_RenderCopy(renderer_, picture, from, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(picture, mode);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    SDL_SetTextureScaleMode(picture, scale);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    return scaled;
}

SDL_Texture* SdlScaledCache::ScaleInPlace(SDL_Texture* picture, const SDL_Rect* from, int w, int h) {
    if (!SdlTexturePixels::Readable(picture)) return nullptr;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!scaled) return nullptr;
    bool ok = false;
    {
        SdlTexturePixels in(picture), out(scaled);
        SDL_Surface* source = in.Surface();
        SDL_Surface* copy = out.Surface();
        if (source && copy) {
            SDL_Rect part = from ? *from : SDL_Rect{0, 0, in.Width(), in.Height()};
            if (part.w == w && part.h == h) {
                SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
                ok = SDL_BlitSurface(source, &part, copy, nullptr) == 0;
            } else {
                ok = SDL_SoftStretchLinear(source, &part, copy, nullptr) == 0;
            }
        }
    }
    if (!ok) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    return scaled;
}

SDL_Texture* SdlScaledCache::Level(std::uint32_t id, SDL_Texture* picture, int w, int h, int level, bool& made) {
    if (level == 0) return picture;
    const auto key = SdlTextureStore::KeyOf(id, LevelMark(level), Halved(w, level), Halved(h, level));
    if (SDL_Texture* held = store_.Find(key, frame_)) return held;
    // Each level from the one above: two texels to one, the linear filter averages them all.
    SDL_Texture* above = Level(id, picture, w, h, level - 1, made);
    if (!above) return nullptr;
    SDL_Texture* texture = Scale(above, nullptr, Halved(w, level), Halved(h, level));
    if (!texture) return nullptr;
    made = true;
    store_.Put(key, texture, frame_);
    return texture;
}

SdlScaledCache::Source SdlScaledCache::Get(std::uint32_t id, SDL_Texture* picture, const SDL_Rect& src, int w, int h,
                                           Uint8 alpha, bool& made) {
    made = false;
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return {};
    const auto key = SdlTextureStore::KeyOf(id, src, w, h);
    const bool moving = shown_.Note(id, src, w, h) == SdlShownSizes::Motion::Moving;
    const bool oneToOne = w == src.w && h == src.h;
    if (!moving && alpha < 255) {
        // Variants 1..255: the opacity of a faded copy.
        const auto fadedKey = SdlTextureStore::KeyOf(id, src, w, h, alpha);
        const bool fading = fades_.Note(id, src, w, h, alpha) != SdlShownSizes::Motion::Still;
        if (SDL_Texture* held = store_.Find(fadedKey, frame_)) return {held, {0, 0, w, h}, true, true};
        if (!fading) {
            // Faded from the smooth copy, one texel per pixel: only the alpha changes.
            SDL_Texture* plain = oneToOne ? picture : store_.Find(key, frame_);
            const SDL_Rect from = oneToOne ? src : SDL_Rect{0, 0, w, h};
            if (!plain) {
                plain = Scale(picture, &src, w, h);
                made = true;
            }
            if (plain && !oneToOne && !store_.Holds(key)) {
                ++copiesMade_;
                store_.Put(key, plain, frame_);
            }
            SDL_Texture* faded = plain ? Scale(plain, &from, w, h, alpha) : nullptr;
            if (faded) {
                made = true;
                store_.Put(fadedKey, faded, frame_);
                store_.Evict(frame_);   // never a copy or level drawn in this frame
                return {faded, {0, 0, w, h}, true, true};
            }
        }
    }
    if (oneToOne) return {picture, src, true};
    if (SDL_Texture* held = store_.Find(key, frame_)) return {held, {0, 0, w, h}, true};
    if (!moving) {
        SDL_Texture* copy = Scale(picture, &src, w, h);
        if (!copy) return {};
        made = true;
        ++copiesMade_;
        store_.Put(key, copy, frame_);
        store_.Evict(frame_);
        return {copy, {0, 0, w, h}, true};
    }

    // Moving: the smallest level whose part is still at least w x h.
    int pw = 0, ph = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &pw, &ph);
    int level = 0;
    while (level < kLevels && (src.w >> (level + 1)) >= w && (src.h >> (level + 1)) >= h &&
           Halved(pw, level + 1) > 1 && Halved(ph, level + 1) > 1)
        ++level;
    SDL_Texture* texture = Level(id, picture, pw, ph, level, made);
    if (!texture) return {picture, src, false};
    if (made) store_.Evict(frame_);
    // `src` in the level's texels, widened to whole texels.
    const double kx = static_cast<double>(Halved(pw, level)) / pw, ky = static_cast<double>(Halved(ph, level)) / ph;
    const int x0 = static_cast<int>(std::floor(src.x * kx)), y0 = static_cast<int>(std::floor(src.y * ky));
    const int x1 = static_cast<int>(std::ceil((src.x + src.w) * kx)), y1 = static_cast<int>(std::ceil((src.y + src.h) * ky));
    return {texture, {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)}, false};
}

bool SdlScaledCache::Copies(std::uint32_t id, const SDL_Rect& src, int w, int h) const {
    return shown_.Peek(id, src, w, h) != SdlShownSizes::Motion::Moving || store_.Holds(SdlTextureStore::KeyOf(id, src, w, h));
}

void SdlScaledCache::NextFrame() {
    ++frame_;
    shown_.NextFrame();
    fades_.NextFrame();
}

}  // namespace engine
