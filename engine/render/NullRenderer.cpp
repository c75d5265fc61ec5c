/*
 * Keeps the books of a renderer without painting: loading or creating a texture stores its width
 * and height in one map under a fresh id, and GetTextureSize reads them back. Ids count up from 1
 * and are not reused after a texture is destroyed, so 0 stays free to mean a failed load.
 */
#include "engine/render/NullRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/PictureHeader.h"
#include "engine/render/sdl/SdlPicture.h"

namespace engine {

TextureId NullRenderer::LoadTexture(const std::string& path) {
    // Checked and decoded as the SDL renderer does, but only its size is kept: no preparation.
    SDL_Surface* raw = LoadPictureFile(path, PictureKind::Interface);
    if (!raw) return 0;
    const TextureSize size{raw->w, raw->h};
    SDL_FreeSurface(raw);
    textures_[next_] = size;
    return next_++;
}

TextureId NullRenderer::LoadPicture(const std::string& path) {
    const auto header = ReadAcceptedPictureHeader(path, PictureKind::Photo);
    if (!header) return 0;
    textures_[next_] = {header->width, header->height};
    return next_++;
}

TextureId NullRenderer::CreateTexture(int width, int height, const std::vector<std::uint8_t>&) {
    textures_[next_] = {width, height};
    return next_++;
}

TextureId NullRenderer::CreateRenderTarget(int width, int height) {
    textures_[next_] = {width, height};
    return next_++;
}

TextureSize NullRenderer::GetTextureSize(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? TextureSize{} : it->second;
}

Vec2 NullRenderer::MeasureText(const std::string& utf8, float size, bool) {
    // Count code points, not bytes, so Japanese and Korean measure like Latin text.
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte é counts
    // once. Three characters at size 20 measure 36 by 24.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return {count * size * 0.6f, size * 1.2f};
}

std::vector<std::uint8_t> NullRenderer::ReadPixels(int& width, int& height) {
    width = width_;
    height = height_;
    // The cast comes first so that the product is computed in size_t, not int.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

bool NullRenderer::SavePNG(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Black with full alpha, whereas the zero bytes from ReadPixels have zero alpha too.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 255));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
