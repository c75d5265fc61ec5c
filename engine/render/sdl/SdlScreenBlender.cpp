/*
 * Blends ARGB8888 pictures straight into the window surface's pixels instead of queueing them with
 * the renderer. For probes the renderer first and yields a blender only if streaming textures and
 * the window surface both prove to be directly readable and writable. Draw then checks each
 * request, cuts it to the viewport and clip, scales it into a shared scratch surface if its size
 * changes, and flushes SDL's queue before BlendPixels writes. The scratch surface is kept between
 * draws, and NextFrame frees it once it has gone unused long enough.
 */
#include "engine/render/sdl/SdlScreenBlender.h"

#include <algorithm>

#include "engine/render/sdl/SdlTexturePixels.h"

namespace engine {
namespace {

// The pitch counts bytes and x counts four-byte pixels, so the row offset is added to a byte
// pointer before the cast. Widening y first keeps the product from overflowing an int.
std::uint32_t* PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch) + x;
}

// The renderer draws into the window's surface: a pixel it fills shows there, and a pixel
// written there is what it reads back.
bool DrawsIntoWindowSurface(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen || screen->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(screen) || screen->w < 1 || screen->h < 1)
        return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_Rect dot{0, 0, 1, 1};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // Three different channel values, so a surface with swapped channels fails the comparison
    // below.
    SDL_SetRenderDrawColor(renderer, 0x12, 0x34, 0x56, 255);
    SDL_RenderFillRect(renderer, &dot);
    // SDL batches draws; without the flush the fill might not have reached the surface when it is
    // read.
    SDL_RenderFlush(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The dot is placed relative to the viewport, so its screen position must lie on the surface
    // before it is dereferenced.
    if (viewport.x < 0 || viewport.y < 0 || viewport.x >= screen->w || viewport.y >= screen->h) return false;
    std::uint32_t* p = PixelAt(screen, viewport.x, viewport.y);
    if ((*p & 0xffffff) != 0x123456) return false;
    *p = 0x00654321;
    std::uint32_t back = 0;
    // The opposite direction: a value written by hand must come back through the renderer. The top
    // byte is masked off because RGB888 carries no alpha.
    return SDL_RenderReadPixels(renderer, &dot, SDL_PIXELFORMAT_ARGB8888, &back, 4) == 0 && (back & 0xffffff) == 0x654321;
}

// A streaming texture's pixels are the ones it draws from.
bool StreamingTexturesReadInPlace(SDL_Renderer* renderer) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 1, 1);
    if (!t) return false;
    const std::uint32_t pixel = 0x80402010;
    bool ok = SDL_UpdateTexture(t, nullptr, &pixel, 4) == 0;
    if (ok) {
        SdlTexturePixels px(t);
        ok = px && px.Pixels()[0] == pixel;
    }
    SDL_DestroyTexture(t);
    return ok;
}

}  // namespace

std::unique_ptr<SdlScreenBlender> SdlScreenBlender::For(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!window || !renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    // The texture check runs first, so the window is drawn on only if that one passes.
    if (!StreamingTexturesReadInPlace(renderer) || !DrawsIntoWindowSurface(window, renderer)) return nullptr;
    return std::make_unique<SdlScreenBlender>(window, renderer);
}

SdlScreenBlender::~SdlScreenBlender() {
    if (scratch_) SDL_FreeSurface(scratch_);
}

SDL_Surface* SdlScreenBlender::Scratch(int w, int h) {
    // As large as the largest part scaled lately, so that parts of other shapes fit in turn.
    if (scratch_ && (scratch_->w < w || scratch_->h < h)) {
        // Each side grows separately: holding 300x40 and asked for 100x80, it becomes 300x80. The
        // result can therefore be larger than requested, and callers must use its own pitch.
        w = std::max(w, scratch_->w);
        h = std::max(h, scratch_->h);
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
    }
    if (!scratch_) scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    framesUnused_ = 0;
    return scratch_;
}

void SdlScreenBlender::NextFrame() {
    // Only Scratch resets the count, so frames with nothing but unscaled draws still age the
    // surface.
    if (scratch_ && ++framesUnused_ > kKeepScratchFrames) {
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
    }
}

// False means nothing was written to the screen and the draw is still to be done; true also covers
// a picture that is wholly outside the visible area.
bool SdlScreenBlender::Draw(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, PixelTint tint,
                            const std::optional<SDL_Rect>& clip) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx != 1 || sy != 1 || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen || screen->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(screen)) return false;
    const bool scaled = from.w != to.w || from.h != to.h;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    // Scaling here is linear only, so a nearest-filtered texture is refused unless it is drawn at
    // its own size.
    if (scaled && (SDL_GetTextureScaleMode(texture, &mode) != 0 || mode == SDL_ScaleModeNearest)) return false;
    SdlTexturePixels px(texture);
    if (!px || px.Format() != SDL_PIXELFORMAT_ARGB8888) return false;
    // The pixels are read by pointer with no further clipping, so the source part must lie wholly
    // inside the texture.
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > px.Width() || from.y + from.h > px.Height())
        return false;

    // Where SDL would draw: the viewport's part of the screen, cut by the clip.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    SDL_Rect bounds;
    if (!SDL_IntersectRect(&viewport, &whole, &bounds)) return true;
    if (clip) {
        // Clip and destination are relative to the viewport; both are shifted into screen
        // coordinates before being intersected.
        const SDL_Rect c{clip->x + viewport.x, clip->y + viewport.y, clip->w, clip->h};
        if (!SDL_IntersectRect(&bounds, &c, &bounds)) return true;
    }
    const SDL_Rect d{to.x + viewport.x, to.y + viewport.y, to.w, to.h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&d, &bounds, &shown)) return true;

    const std::uint32_t* src = nullptr;
    int pitch = 0;
    if (scaled) {
        // The whole part scaled to the whole destination, as SDL scales a picture before it
        // blends it; then only what shows is blended.
        SDL_Surface* part = Scratch(to.w, to.h);
        SDL_Surface* picture = px.Surface();
        // The scratch surface may be larger than the destination, so the stretch is confined to
        // its top left corner.
        SDL_Rect f = from, all{0, 0, to.w, to.h};
        if (!part || !picture || SDL_SoftStretchLinear(picture, &f, part, &all) != 0) return false;
        src = PixelAt(part, shown.x - d.x, shown.y - d.y);
        pitch = part->pitch;
    } else {
        // Skips what was cut off at the left and top: with from.x 5, d.x -10 and shown.x 0,
        // reading starts at texel column 15.
        src = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(px.Pixels()) +
                                                     static_cast<std::ptrdiff_t>(from.y + shown.y - d.y) * px.Pitch()) +
              from.x + shown.x - d.x;
        pitch = px.Pitch();
    }
    // What SDL still holds to draw goes first.
    SDL_RenderFlush(renderer_);
    // Must follow the flush, or draws queued earlier would land on top of these pixels.
    BlendPixels(src, pitch, PixelAt(screen, shown.x, shown.y), screen->pitch, shown.w, shown.h, tint);
    return true;
}

}  // namespace engine
