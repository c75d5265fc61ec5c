#include "engine/render/sdl/SdlRenderer.h"

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/sdl/SdlPicture.h"
#include "engine/render/sdl/SdlTexturePixels.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255)); }

std::uint32_t Rgb(Color c) {
    return (static_cast<std::uint32_t>(Channel(c.r)) << 16) | (static_cast<std::uint32_t>(Channel(c.g)) << 8) | Channel(c.b);
}


// Whole pixels between the rounded edges: neighbouring rectangles meet without gaps or
// overlaps, and the software renderer never blends a partly covered pixel.
SDL_Rect Snap(Rect r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// The corner radius in whole pixels that fits the rectangle.
int FitRadius(float radius, const SDL_Rect& r) {
    const int most = std::min(r.w, r.h) / 2;
    return std::clamp(static_cast<int>(std::lround(radius)), 0, most);
}

}  // namespace

SdlRenderer::SdlRenderer(const RendererRequest& options) : width_(options.width), height_(options.height) {
#ifdef __GLIBC__
    // Decoded pictures come and go in megabytes: each is given its own mapping, returned to the
    // system when freed, rather than heap the allocator keeps (and raises its threshold for).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const bool windowed = options.mode == RenderMode::Window;
    int w = options.width, h = options.height;
    if (windowed) {
        // A phone-shaped window that fits the desktop; the engine then sizes the game's screen
        // to the window (SetScreenSize).
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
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
    // SDL leaves batching off when a render driver is named (as headless runs do); our calls
    // never touch the graphics API behind SDL's back, so batching is safe and always wanted.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 rflags = windowed ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE
                                   : SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    width_ = w;
    height_ = h;
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    texts_ = std::make_unique<SdlTextCache>(renderer_);
    corners_ = std::make_unique<SdlCornerCache>(renderer_);
    scaled_ = std::make_unique<SdlScaledCache>(renderer_);
    streamPictures_ = options.streamPictures;
    pictures_ = std::make_unique<SdlPictureCache>(options.pictureBudgetBytes, meter_);
    // The decoders' one-time set-up happens here, before a worker thread may decode.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    swatches_ = std::make_unique<SdlSwatchCache>(renderer_);
    if (software_ && options.blendOnScreen) blender_ = SdlScreenBlender::For(window_, renderer_);
}

SdlRenderer::~SdlRenderer() {
    // The decoding thread stops first; the caches' textures go before the renderer that made them.
    decoder_.reset();
    pictures_.reset();
    texts_.reset();
    corners_.reset();
    scaled_.reset();
    swatches_.reset();
    blender_.reset();
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

TextureId SdlRenderer::Store(SDL_Texture* texture, bool opaque, bool picture, SDL_Rect core) {
    if (!texture) return 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Texture t;
    t.texture = texture;
    t.opaque = opaque;
    t.picture = picture;
    t.core = core;
    SDL_QueryTexture(texture, nullptr, nullptr, &t.w, &t.h);
    textures_[next_] = t;
    return next_++;
}

SDL_Texture* SdlRenderer::PictureTexture(SDL_Surface* surface, bool opaque) {
    if (!opaque && blender_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The same pixels as SDL would keep, in a texture whose pixels the screen blender reads.
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) == 0) return texture;
        if (texture) SDL_DestroyTexture(texture);
    }
    if (!opaque || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(renderer_, surface);
    // Without an alpha channel, the same bytes: copied as they are where drawn whole, and faded
    // by the software renderer's fast blend of a picture of one opacity.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture ? texture : SDL_CreateTextureFromSurface(renderer_, surface);
}

TextureId SdlRenderer::LoadTexture(const std::string& path) { return LoadWhole(path, PictureKind::Interface); }

TextureId SdlRenderer::LoadWhole(const std::string& path, PictureKind kind) {
    if (!renderer_) return 0;
    SdlPicture picture = LoadSdlPicture(path, kind);
    if (!picture.surface) return 0;
    SDL_Texture* t = PictureTexture(picture.surface, picture.opaque);
    const std::size_t bytes = static_cast<std::size_t>(picture.surface->w) * picture.surface->h * 4;
    SDL_FreeSurface(picture.surface);
    if (!t) return 0;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    meter_.Add(bytes);
    return Store(t, picture.opaque, true, picture.core);
}

TextureId SdlRenderer::LoadPicture(const std::string& path) {
    if (!renderer_) return 0;
    if (!streamPictures_) return LoadWhole(path, PictureKind::Photo);
    const auto header = ReadAcceptedPictureHeader(path, PictureKind::Photo);
    if (!header) return 0;
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>(meter_);
    Texture t;
    t.w = header->width;
    t.h = header->height;
    t.picture = true;
    t.streamed = true;
    t.path = path;
    textures_[next_] = std::move(t);
    return next_++;
}

void SdlRenderer::TakeFinishedPictures() {
    if (!decoder_) return;
    for (PictureDecoder::Done& d : decoder_->TakeDone()) {
        const PictureDecoder::Job& job = d.job;
        wanted_.erase(SdlTextureStore::KeyOf(job.id, job.src, job.w, job.h));
        auto it = textures_.find(job.id);
        if (it == textures_.end() || !it->second.streamed || it->second.failed) {   // gone meanwhile
            decoder_->Release(d);
            continue;
        }
        Texture& t = it->second;
        repainted_.push_back(job.id);
        if (!d.surface) {
            Log::Warning("cannot decode the picture " + t.path + " (" + d.error + "); it stays blank");
            t.failed = true;
            pictures_->Forget(job.id);
            decoder_->CancelAll(job.id);
            decoder_->Release(d);
            continue;
        }
        t.opaque = d.opaque;
        t.core = d.core;
        SDL_Texture* texture = PictureTexture(d.surface.get(), d.opaque);
        if (texture) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            pictures_->Put(job.id, job.src, job.w, job.h, texture, job.frame);
        }
        decoder_->Release(d);
    }
}

void SdlRenderer::FinishPendingPictures() {
    if (!decoder_) return;
    if (!decoder_->WaitIdle(std::chrono::seconds(60))) Log::Warning("pictures are still decoding after 60 s");
    TakeFinishedPictures();
}

PictureMemory SdlRenderer::Pictures() const {
    return {meter_.Held(), meter_.Peak(), decoder_ ? decoder_->Outstanding() : 0, scaled_->Bytes()};
}

void SdlRenderer::Want(TextureId id, const Texture& t, const SDL_Rect& s, int w, int h) {
    const auto [it, asked] = wanted_.try_emplace(SdlTextureStore::KeyOf(id, s, w, h), pictures_->Frame());
    it->second = pictures_->Frame();
    if (asked) decoder_->Request({id, t.path, s, w, h, pictures_->Frame()});
}

TextureId SdlRenderer::CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (!renderer_ || width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return 0;
    // Kept in the screen's own pixel order, so drawing it needs no conversion; pixels made by
    // code keep their hard edges when scaled.
    std::vector<std::uint8_t> argb(static_cast<std::size_t>(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                      width * 4);
    bool opaque = true;
    for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t) SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
    return Store(t, opaque, false);
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    if (!renderer_) return 0;
    return Store(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height), false, false);
}

void SdlRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (target_ == id) SetRenderTarget(0);
    scaled_->Forget(id);
    if (it->second.streamed) {
        pictures_->Forget(id);
        if (decoder_) decoder_->CancelAll(id);
        std::erase_if(wanted_, [&](const auto& w) { return std::get<0>(w.first) == id; });
    } else if (it->second.picture) {
        meter_.Sub(static_cast<std::size_t>(it->second.w) * it->second.h * 4);
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    repainted_.push_back(id);   // a picture on screen may have been this one
}

TextureSize SdlRenderer::GetTextureSize(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? TextureSize{} : TextureSize{it->second.w, it->second.h};
}

bool SdlRenderer::IsOpaque(TextureId id) const {
    auto it = textures_.find(id);
    if (it == textures_.end()) return false;
    // A picture hides what is under it only once some size of it can be drawn.
    if (it->second.streamed) return it->second.opaque && pictures_->Holds(id);
    return it->second.opaque;
}

SDL_Rect SdlRenderer::SourceOf(const Texture& t, const std::optional<Rect>& src) {
    if (!src) return SDL_Rect{0, 0, t.w, t.h};
    return SDL_Rect{static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w), static_cast<int>(src->h)};
}

void SdlRenderer::SetRenderTarget(TextureId target) {
    auto it = textures_.find(target);
    target_ = it == textures_.end() ? 0 : target;
    SDL_SetRenderTarget(renderer_, target_ ? it->second.texture : nullptr);
    if (!target_) SDL_RenderSetLogicalSize(renderer_, width_, height_);
    clip_.reset();
    area_.reset();
    appliedClip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::UnitScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return sx == 1 && sy == 1;
}

void SdlRenderer::SetColour(Color c) {
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
}

void SdlRenderer::Clear(Color c) {
    SetColour(c);
    if (area_) {
        // A clear of the area alone: its pixels take the colour as it is.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        const std::optional<SDL_Rect> clip = clip_;
        clip_.reset();
        ApplyClip();
        SDL_RenderFillRect(renderer_, &*area_);
        clip_ = clip;
        ApplyClip();
    } else {
        SDL_RenderClear(renderer_);
    }
    ++pixelChanges_;
}

void SdlRenderer::Fill(const SDL_Rect& r, Color c) {
    if (Empty(r)) return;
    ++pixelChanges_;
    const Uint8 alpha = Channel(c.a);
    if (alpha == 0) return;
    // The screen has no alpha of its own to keep, so a colour strip may stand in for the
    // software renderer's slow blended fill there.
    if (alpha < 255 && software_ && target_ == 0 && swatches_->Fill(r, Rgb(c), alpha)) return;
    SetColour(c);
    // Blending an opaque colour gives the colour itself; without blending it is a plain fill.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::FillRect(Rect rect, Color c) { Fill(Snap(rect), c); }

void SdlRenderer::Corners(SDL_Texture* corners, int radius, const SDL_Rect& r, Uint8 alpha) {
    SDL_SetTextureAlphaMod(corners, alpha);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int right = quarter % 2, bottom = quarter / 2;
        const SDL_Rect src{right * radius, bottom * radius, radius, radius};
        const SDL_Rect dst{right ? r.x + r.w - radius : r.x, bottom ? r.y + r.h - radius : r.y, radius, radius};
        SDL_RenderCopy(renderer_, corners, &src, &dst);
    }
}

void SdlRenderer::FillRoundedRect(Rect rect, float radius, Color c) {
    const SDL_Rect r = Snap(rect);
    if (Empty(r)) return;
    const int k = FitRadius(radius, r);
    if (Channel(c.a) == 0) return;
    SDL_Texture* corners = k > 0 ? corners_->Get(k, 0, Rgb(c)) : nullptr;
    if (!corners) {
        Fill(r, c);
        return;
    }
    // Four corners, then the bands between them: every pixel is drawn once.
    Corners(corners, k, r, Channel(c.a));
    Fill({r.x + k, r.y, r.w - 2 * k, k}, c);
    Fill({r.x, r.y + k, r.w, r.h - 2 * k}, c);
    Fill({r.x + k, r.y + r.h - k, r.w - 2 * k, k}, c);
}

void SdlRenderer::DrawRectOutline(Rect rect, float thickness, Color c) {
    const SDL_Rect r = Snap(rect);
    const int t = std::max(1, static_cast<int>(std::lround(thickness)));
    Fill({r.x, r.y, r.w, t}, c);
    Fill({r.x, r.y + r.h - t, r.w, t}, c);
    Fill({r.x, r.y + t, t, r.h - 2 * t}, c);
    Fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlRenderer::DrawRoundedOutline(Rect rect, float radius, float thickness, Color c) {
    const SDL_Rect r = Snap(rect);
    if (Empty(r)) return;
    const int k = FitRadius(radius, r);
    const int t = std::max(1, static_cast<int>(std::lround(thickness)));
    if (Channel(c.a) == 0) return;
    SDL_Texture* ring = k > 0 ? corners_->Get(k, t, Rgb(c)) : nullptr;
    if (!ring) {
        DrawRectOutline(rect, thickness, c);
        return;
    }
    Corners(ring, k, r, Channel(c.a));
    const int band = std::min(t, k);   // wider borders than the radius meet inside the corners
    Fill({r.x + k, r.y, r.w - 2 * k, t}, c);
    Fill({r.x + k, r.y + r.h - t, r.w - 2 * k, t}, c);
    Fill({r.x, r.y + k, band, r.h - 2 * k}, c);
    Fill({r.x + r.w - band, r.y + k, band, r.h - 2 * k}, c);
}

void SdlRenderer::DrawTexture(TextureId id, Rect dst, Color tint, std::optional<Rect> src, float angle) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    Texture& t = it->second;
    const SDL_Rect d = Snap(dst);
    if (Empty(d)) return;
    const SDL_Rect s = SourceOf(t, src);
    if (s.w <= 0 || s.h <= 0) return;
    ++pixelChanges_;
    const Uint8 alpha = Channel(tint.a);
    if (alpha == 0) return;
    if (t.streamed) {
        // The whole picture's size at the scale it is drawn at.
        const Rect whole = src ? *src : Rect{0, 0, static_cast<float>(t.w), static_cast<float>(t.h)};
        const int scaledW = static_cast<int>(std::lround(t.w * dst.w / whole.w));
        const int scaledH = static_cast<int>(std::lround(t.h * dst.h / whole.h));
        DrawPicture(id, t, s, d, scaledW, scaledH, tint, angle);
        return;
    }
    SDL_Texture* texture = t.texture;
    SDL_Rect from = s;
    // An opaque picture has no alpha channel to hold an opacity: the renderer fades it quickly
    // as it is. A see-through one is faded as drawn by the screen blender, or elsewhere into a
    // copy once it rests.
    const bool blended = blender_ && target_ == 0 && angle == 0 && SdlTexturePixels::Readable(t.texture);
    const bool fadedCopy = alpha < 255 && !t.opaque && !blended;
    if (software_ && t.picture && angle == 0 && (d.w != s.w || d.h != s.h || fadedCopy) && UnitScale()) {
        bool made = false;
        const SdlScaledCache::Source source = scaled_->Get(id, t.texture, s, d.w, d.h, fadedCopy ? alpha : 255, made);
        if (source.texture) {
            texture = source.texture;
            from = source.part;
        }
        if (made) RestoreTarget();
        // A moving picture drawn from a level, or a see-through one faded as drawn: its copy
        // shows once it holds still.
        if (!source.copy || (fadedCopy && !source.faded)) DrawnForNow(d);
        if (source.faded) {
            // Its opacity is in its pixels: blended as it is, never as opaque.
            SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, texture, &from, &d);
            return;
        }
    }
    Copy(texture, t, from, d, tint, angle);
}

void SdlRenderer::RestoreTarget() {
    // Making a copy switched targets: back to ours, with our clip and area.
    const std::optional<SDL_Rect> clip = clip_, area = area_;
    SetRenderTarget(target_);
    clip_ = clip;
    area_ = area;
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    std::optional<SDL_Rect> r = clip_;
    if (area_) {
        SDL_Rect both{area_->x, area_->y, 0, 0};
        if (!r) r = *area_;
        else if (SDL_IntersectRect(&*r, &*area_, &both)) r = both;
        else r = SDL_Rect{area_->x, area_->y, 0, 0};   // nothing of the clip lies in the area
    }
    appliedClip_ = r;
    SDL_RenderSetClipRect(renderer_, r ? &*r : nullptr);
}

void SdlRenderer::DrawnForNow(const SDL_Rect& d) {
    SDL_Rect area = d;
    if (clip_ && !SDL_IntersectRect(&d, &*clip_, &area)) return;
    redrawAreas_.push_back({target_, Rect{static_cast<float>(area.x), static_cast<float>(area.y),
                                          static_cast<float>(area.w), static_cast<float>(area.h)}});
}

std::vector<TextureId> SdlRenderer::TakeRepaintedTextures() {
    std::vector<TextureId> ids;
    ids.swap(repainted_);
    return ids;
}

std::vector<TargetArea> SdlRenderer::TakeRedrawAreas() {
    std::vector<TargetArea> areas;
    areas.swap(redrawAreas_);
    return areas;
}

void SdlRenderer::SetDrawArea(std::optional<Rect> area) {
    area_.reset();
    if (area) area_ = Snap(*area);
    ApplyClip();
}

bool SdlRenderer::ClipsExactly(TextureId id, Rect dst, std::optional<Rect> src, float angle) const {
    if (angle != 0) return false;
    const auto it = textures_.find(id);
    if (it == textures_.end()) return true;   // draws nothing
    const Texture& t = it->second;
    const SDL_Rect d = Snap(dst);
    const SDL_Rect s = SourceOf(t, src);
    if (Empty(d) || s.w <= 0 || s.h <= 0 || (d.w == s.w && d.h == s.h)) return true;
    // Pictures shown from a copy at their size: one texel per pixel.
    if (t.streamed) return t.failed || pictures_->Has(id, s, d.w, d.h);
    return software_ && t.picture && scaled_->Copies(id, s, d.w, d.h);
}

void SdlRenderer::DrawPicture(TextureId id, Texture& t, const SDL_Rect& s, const SDL_Rect& d, int scaledW, int scaledH,
                              Color tint, float angle) {
    if (t.failed) return;
    // By the scale of the whole picture: the strips of a picture cut to a rounded box change
    // with its size but all share its scale.
    const SdlShownSizes::Motion motion = shownPictures_.Note(id, SDL_Rect{0, 0, 0, 0}, scaledW, scaledH);
    SDL_Texture* texture = pictures_->Find(id, s, d.w, d.h);
    SDL_Rect part{0, 0, d.w, d.h};
    if (!texture) {
        // Decoded later; meanwhile another size of it, scaled, or nothing. A size that keeps
        // changing is not decoded: the stand-in serves until it holds still.
        texture = pictures_->Nearest(id, s, part);
        if (!texture || motion != SdlShownSizes::Motion::Moving) Want(id, t, s, d.w, d.h);
        if (!texture) return;
        DrawnForNow(d);
    }
    Copy(texture, t, part, d, tint, angle);
}

void SdlRenderer::Copy(SDL_Texture* texture, const Texture& t, const SDL_Rect& from, const SDL_Rect& d, Color tint, float angle) {
    const Uint8 alpha = Channel(tint.a);
    if (blender_ && angle == 0 && !t.opaque && target_ == 0 &&
        blender_->Draw(texture, from, d, {Channel(tint.r), Channel(tint.g), Channel(tint.b), alpha}, appliedClip_))
        return;
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    const bool oneToOne = from.w == d.w && from.h == d.h;
    if (angle == 0 && oneToOne && alpha == 255 && !t.opaque && software_ && !Empty(t.core)) {
        CopyWithCore(texture, t, from, d);
        return;
    }
    // An opaque picture drawn at full opacity replaces what is under it.
    SDL_SetTextureBlendMode(texture, t.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (angle == 0) SDL_RenderCopy(renderer_, texture, &from, &d);
    else SDL_RenderCopyEx(renderer_, texture, &from, &d, angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::CopyWithCore(SDL_Texture* texture, const Texture& t, const SDL_Rect& src, const SDL_Rect& d) {
    // `src` is in `texture`'s texels, one per pixel of `d`; the core is in the picture's own
    // texels, of which `texture` may be a scaled copy. Two picture texels of margin keep the
    // mixing of smooth scaling out of the core.
    const float sx = static_cast<float>(d.w) / t.w, sy = static_cast<float>(d.h) / t.h;
    const bool scaled = d.w != src.w || d.h != src.h || texture != t.texture;
    const float kx = scaled ? sx : 1, ky = scaled ? sy : 1;
    const int ox = scaled ? 0 : src.x, oy = scaled ? 0 : src.y;
    const int x0 = std::clamp(static_cast<int>(std::ceil((t.core.x + 2 - ox) * kx)), 0, d.w);
    const int y0 = std::clamp(static_cast<int>(std::ceil((t.core.y + 2 - oy) * ky)), 0, d.h);
    const int x1 = std::clamp(static_cast<int>(std::floor((t.core.x + t.core.w - 2 - ox) * kx)), x0, d.w);
    const int y1 = std::clamp(static_cast<int>(std::floor((t.core.y + t.core.h - 2 - oy) * ky)), y0, d.h);
    auto part = [&](int px, int py, int pw, int ph, SDL_BlendMode mode) {
        if (pw <= 0 || ph <= 0) return;
        SDL_SetTextureBlendMode(texture, mode);
        const SDL_Rect from{src.x + px, src.y + py, pw, ph};
        const SDL_Rect to{d.x + px, d.y + py, pw, ph};
        SDL_RenderCopy(renderer_, texture, &from, &to);
    };
    part(0, 0, d.w, y0, SDL_BLENDMODE_BLEND);
    part(0, y1, d.w, d.h - y1, SDL_BLENDMODE_BLEND);
    part(0, y0, x0, y1 - y0, SDL_BLENDMODE_BLEND);
    part(x1, y0, d.w - x1, y1 - y0, SDL_BLENDMODE_BLEND);
    part(x0, y0, x1 - x0, y1 - y0, SDL_BLENDMODE_NONE);
}

void SdlRenderer::SetClipRect(std::optional<Rect> clip) {
    clip_.reset();
    if (clip) clip_ = SDL_Rect{int(std::floor(clip->x)), int(std::floor(clip->y)), int(std::ceil(clip->w)), int(std::ceil(clip->h))};
    ApplyClip();
}

Vec2 SdlRenderer::MeasureText(const std::string& utf8, float size, bool bold) {
    return texts_->Measure(utf8, static_cast<int>(std::lround(size)), bold);
}

void SdlRenderer::DrawText(const std::string& utf8, float size, bool bold, Vec2 topLeft, Color c) {
    if (Channel(c.a) == 0) return;
    const SdlTextCache::Rendered* t = texts_->Get(utf8, static_cast<int>(std::lround(size)), bold, Rgb(c));
    if (!t) return;
    SDL_SetTextureAlphaMod(t->texture, Channel(c.a));
    const SDL_Rect d{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), t->w, t->h};
    SDL_RenderCopy(renderer_, t->texture, nullptr, &d);
    ++pixelChanges_;
}

TextureSize SdlRenderer::WindowSize() const {
    TextureSize s;
    if (window_ && renderer_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

void SdlRenderer::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // SDL centres a logical size of another shape in the window and leaves bars around it.
    if (!target_) SDL_RenderSetLogicalSize(renderer_, width_, height_);
}

void SdlRenderer::BeginFrame() {
    SetRenderTarget(0);
    Clear({0, 0, 0, 1});
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    texts_->NextFrame();
    scaled_->NextFrame();
    if (blender_) blender_->NextFrame();
    shownPictures_.NextFrame();
    // Pictures this frame no longer draws are not decoded, unless already in hand.
    const std::uint64_t frame = pictures_->Frame();
    std::erase_if(wanted_, [&](const auto& w) {
        const auto& [id, x, y, sw, sh, pw, ph, variant] = w.first;
        return w.second < frame && decoder_ && decoder_->Cancel(id, SDL_Rect{x, y, sw, sh}, pw, ph);
    });
    // Photos and the scaled copies of art share the picture budget.
    pictures_->ShareBudgetWith(scaled_->Bytes());
    pictures_->EndFrame();
}

std::vector<std::uint8_t> SdlRenderer::ReadPixels(int& width, int& height) {
    if (target_) {
        auto s = GetTextureSize(target_);
        width = s.width;
        height = s.height;
    } else {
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
