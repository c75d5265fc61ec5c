/*
 * Turns the engine's drawing calls into SDL renderer calls, for a shown window or a hidden one.
 * The constructor makes the window, then the renderer, then starts SDL_ttf; if it stops early,
 * renderer_ stays null and Ok() is false, so check that before drawing. Textures live in a map
 * behind numeric ids, and an id missing from it draws nothing and measures 0 x 0. Text goes from
 * DrawText through Text and Font, each with its own cache. A frame starts with BeginFrame, which
 * resets target and clip, and ends with Present.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kRegularFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBoldFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr std::size_t kMaxCachedTexts = 1024;

// Clamps before scaling, so values outside 0 to 1 cannot wrap round in the byte; 0.5 gives 128 and
// 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255)); }

SDL_FRect ToSdl(Rect r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }
}  // namespace

SdlRenderer::SdlRenderer(const EngineOptions& options) : width_(options.width), height_(options.height) {
    const bool windowed = options.render == RenderMode::Window;
    int w = options.width, h = options.height;
    if (windowed) {
        // A phone-shaped window that fits the desktop; the game still works in its own pixels.
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
            // The smaller ratio wins, so both sides fit in 85% of the desktop: 1080 x 1920 on a
            // 1920 x 1080 desktop gives about 0.478, a window of 516 x 918. A desktop with room to
            // spare leaves the size alone.
            const float fit = std::fmin(0.85f * mode.h / h, 0.85f * mode.w / w);
            if (fit < 1) {
                w = static_cast<int>(w * fit);
                h = static_cast<int>(h * fit);
            }
        }
    }
    const Uint32 flags = windowed ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    const Uint32 rflags = windowed ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE
                                   : SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // Without a usable accelerated renderer a window still gets a software one.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return;
    }
    // Drawing coordinates stay in the requested size whatever size the window has; SDL scales them
    // to fit.
    SDL_RenderSetLogicalSize(renderer_, options.width, options.height);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ttf_ = TTF_WasInit() || TTF_Init() == 0;
}

SdlRenderer::~SdlRenderer() {
    // Textures and fonts go first, because they belong to the renderer and to SDL_ttf, which are
    // shut down below.
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
}

// Takes over the texture and gives it the next id, or passes a failed creation on as 0. Ids count
// upwards, so the id of a destroyed texture does not come to mean a newer one.
TextureId SdlRenderer::Store(SDL_Texture* texture) {
    if (!texture) return 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[next_] = texture;
    return next_++;
}

TextureId SdlRenderer::LoadTexture(const std::string& path) { return Store(IMG_LoadTexture(renderer_, path.c_str())); }

TextureId SdlRenderer::CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // SDL reads width * height * 4 bytes from the vector, so a shorter one is refused: 10 x 10
    // needs 400.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t) SDL_UpdateTexture(t, nullptr, rgba.data(), width * 4);
    return Store(t);
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    return Store(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
}

void SdlRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // Drawing goes back to the screen before its target texture is destroyed, so target_ does not
    // keep a dead id.
    if (target_ == id) SetRenderTarget(0);
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

TextureSize SdlRenderer::GetTextureSize(TextureId id) const {
    auto it = textures_.find(id);
    if (it == textures_.end()) return {};
    TextureSize s;
    SDL_QueryTexture(it->second, nullptr, nullptr, &s.width, &s.height);
    return s;
}

void SdlRenderer::SetRenderTarget(TextureId target) {
    auto it = textures_.find(target);
    // An unknown id falls back to the screen, as 0 does, since 0 is not a key in the map. `it` is
    // used below only when the id was found.
    target_ = it == textures_.end() ? 0 : target;
    SDL_SetRenderTarget(renderer_, target_ ? it->second : nullptr);
    if (!target_) SDL_RenderSetLogicalSize(renderer_, width_, height_);
}

void SdlRenderer::Clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    // SDL's clear overwrites pixels instead of blending, so a clear colour with alpha 0 makes a
    // render target transparent.
    SDL_RenderClear(renderer_);
}

void SdlRenderer::FillRect(Rect rect, Color c) {
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::FillRoundedRect(Rect rect, float radius, Color c) {
    // Corners cannot be wider than half the shorter side, or the arcs would cross: a 100 x 40
    // rectangle asked for radius 30 gets 20.
    radius = std::fmin(radius, std::fmin(rect.w, rect.h) / 2);
    if (radius <= 0.5f) {
        FillRect(rect, c);
        return;
    }
    // A triangle fan around the centre through the four corner arcs.
    const SDL_Color col{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    const int steps = 8;
    std::vector<SDL_Vertex> v;
    const SDL_FPoint centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    v.push_back({centre, col, {0, 0}});
    const float cx[4] = {rect.x + rect.w - radius, rect.x + radius, rect.x + radius, rect.x + rect.w - radius};
    const float cy[4] = {rect.y + radius, rect.y + radius, rect.y + rect.h - radius, rect.y + rect.h - radius};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            // Each corner covers a quarter turn, starting at the top right and going by top left
            // and bottom left to bottom right. The sine is subtracted because y grows downwards.
            // Nine points per corner make a ring of 36.
            const float a = static_cast<float>(M_PI) / 2 * (corner + static_cast<float>(i) / steps);
            v.push_back({{cx[corner] + radius * std::cos(a), cy[corner] - radius * std::sin(a)}, col, {0, 0}});
        }
    }
    std::vector<int> idx;
    const int ring = static_cast<int>(v.size()) - 1;
    for (int i = 0; i < ring; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        // The modulo joins the last ring point to the first, closing the shape: with 36 points, i
        // = 35 gives vertex 1.
        idx.push_back(1 + (i + 1) % ring);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::DrawRectOutline(Rect r, float t, Color c) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    // The side strips leave out the top and bottom strips' height, so a see-through colour is not
    // blended twice in the corners.
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlRenderer::DrawTexture(TextureId id, Rect dst, Color tint, std::optional<Rect> src, float angle) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_Texture* t = it->second;
    // Tint and opacity are state of the texture, not of the draw, so both are set each time;
    // otherwise the last draw's tint would carry over.
    SDL_SetTextureColorMod(t, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(t, Channel(tint.a));
    const SDL_FRect d = ToSdl(dst);
    SDL_Rect s;
    // Source coordinates lose their fractions, as SDL takes whole texels here, while dst keeps its
    // sub-pixel position.
    if (src) s = SDL_Rect{int(src->x), int(src->y), int(src->w), int(src->h)};
    SDL_RenderCopyExF(renderer_, t, src ? &s : nullptr, &d, angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::SetClipRect(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{int(std::floor(clip->x)), int(std::floor(clip->y)), int(std::ceil(clip->w)), int(std::ceil(clip->h))};
    SDL_RenderSetClipRect(renderer_, &r);
}

TTF_Font* SdlRenderer::Font(int size, bool bold) {
    if (!ttf_) return nullptr;
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(bold ? kBoldFont : kRegularFont, size, 1);
    // Without the bold file, bold text uses the regular face, opened again under the bold key.
    if (!f && bold) f = TTF_OpenFontIndex(kRegularFont, size, 1);
    if (!f && !fontWarned_) {
        fontWarned_ = true;
        Log::Warning(std::string("cannot open the text font: ") + TTF_GetError());
    }
    // A failed open is stored as null too, so the file is not tried again on each text drawn at
    // that size.
    fonts_[key] = f;
    return f;
}

const SdlRenderer::CachedText* SdlRenderer::Text(const std::string& utf8, int size, bool bold) {
    auto key = std::make_tuple(utf8, size, bold);
    if (auto it = texts_.find(key); it != texts_.end()) return &it->second;
    TTF_Font* f = Font(size, bold);
    if (!f || utf8.empty()) return nullptr;
    // Rendered in white so that DrawText can tint it to the wanted colour: one texture serves a
    // text in all its colours.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    // A full cache is emptied whole, not entry by entry. This destroys textures behind pointers
    // returned earlier, so a caller must use its result before asking for another text.
    if (texts_.size() >= kMaxCachedTexts) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
    CachedText ct{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (!ct.texture) return nullptr;
    SDL_SetTextureBlendMode(ct.texture, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = ct);
}

Vec2 SdlRenderer::MeasureText(const std::string& utf8, float size, bool bold) {
    TTF_Font* f = Font(static_cast<int>(std::lround(size)), bold);
    if (!f) {
        int count = 0;
        // Without a font the size is estimated from the number of characters. UTF-8 continuation
        // bytes (10xxxxxx) are skipped, so a three-character text with one two-byte letter counts
        // 3; at size 20 that gives 36 x 24.
        for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
        return {count * size * 0.6f, size * 1.2f};
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::DrawText(const std::string& utf8, float size, bool bold, Vec2 topLeft, Color c) {
    const CachedText* t = Text(utf8, static_cast<int>(std::lround(size)), bold);
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t->texture, Channel(c.a));
    const SDL_FRect d{topLeft.x, topLeft.y, static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
}

void SdlRenderer::BeginFrame() {
    // The target goes back to the screen first, because the clip reset and the clear act on the
    // current target.
    SetRenderTarget(0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Clear({0, 0, 0, 1});
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

std::vector<std::uint8_t> SdlRenderer::ReadPixels(int& width, int& height) {
    if (target_) {
        auto s = GetTextureSize(target_);
        width = s.width;
        height = s.height;
    } else {
        // The screen is measured in output pixels, which in a resized window can differ from
        // width_ x height_.
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        width = height = 0;
        return {};
    }
    return pixels;
}

bool SdlRenderer::SavePNG(const std::string& path) {
    int w = 0, h = 0;
    auto pixels = ReadPixels(w, h);
    if (pixels.empty()) return false;
    // The surface borrows the memory of `pixels` without copying it, so the vector must outlive
    // the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
