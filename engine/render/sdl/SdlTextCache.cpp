#include "engine/render/sdl/SdlTextCache.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBoldFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Face 1 of the collection is the Korean one; it covers Hangul, kana and Latin.
constexpr int kFace = 1;
constexpr std::size_t kMaxSizes = 8192;
constexpr std::size_t kMaxTextures = 1024;
// Texts changing every frame (a clock, a score) leave a texture each: past a few megabytes of
// pixels, the textures not drawn for a couple of seconds go, so large ones cannot pile up to
// hundreds of megabytes while what the screens show stays.
constexpr std::size_t kMaxTextureBytes = std::size_t{16} << 20;
constexpr std::uint64_t kRecentFrames = 120;

Vec2 Estimate(std::string_view utf8, int size) {
    int count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return {count * size * 0.6f, size * 1.2f};
}

}  // namespace

std::size_t SdlTextCache::Hash::operator()(const KeyView& k) const {
    return std::hash<std::string_view>{}(k.text) ^ (static_cast<std::size_t>(k.size) * 2654435761u) ^ (k.bold ? 0x9e37u : 0) ^
           (static_cast<std::size_t>(k.rgb) << 20);
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) { ttf_ = TTF_WasInit() || TTF_Init() == 0; }

SdlTextCache::~SdlTextCache() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    for (OpenFont& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttf_) TTF_Quit();
}

TTF_Font* SdlTextCache::Font(int size, bool bold) {
    if (!ttf_ || size <= 0) return nullptr;
    OpenFont& f = fonts_[bold ? 1 : 0];
    if (!f.tried) {
        f.tried = true;
        f.font = TTF_OpenFontIndex(bold ? kBoldFont : kRegularFont, size, kFace);
        if (!f.font && bold) f.font = TTF_OpenFontIndex(kRegularFont, size, kFace);
        if (!f.font && !fontWarned_) {
            fontWarned_ = true;
            Log::Warning(std::string("cannot open the text font: ") + TTF_GetError());
        }
        f.size = size;
    }
    if (!f.font) return nullptr;
    // The same metrics and glyphs as a font opened at the size: opening sets its size this way.
    if (f.size != size) {
        if (TTF_SetFontSize(f.font, size) != 0) return nullptr;
        f.size = size;
    }
    return f.font;
}

Vec2 SdlTextCache::Measure(std::string_view utf8, int size, bool bold) {
    const KeyView view{utf8, size, bold, 0};
    if (auto it = sizes_.find(view); it != sizes_.end()) return it->second;
    Vec2 measured = Estimate(utf8, size);
    if (TTF_Font* f = Font(size, bold)) {
        int w = 0, h = 0;
        const std::string text(utf8);   // TTF wants a terminated string
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        measured = {static_cast<float>(w), static_cast<float>(h)};
    }
    if (sizes_.size() >= kMaxSizes) sizes_.clear();
    sizes_.emplace(Key{std::string(utf8), size, bold, 0}, measured);
    return measured;
}

const SdlTextCache::Rendered* SdlTextCache::Get(std::string_view utf8, int size, bool bold, std::uint32_t rgb) {
    if (utf8.empty()) return nullptr;
    const KeyView view{utf8, size, bold, rgb};
    if (auto it = textures_.find(view); it != textures_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    TTF_Font* f = Font(size, bold);
    if (!f) return nullptr;
    const std::string text(utf8);
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), colour);
    if (!s) return nullptr;
    Rendered r{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    if (textures_.size() >= kMaxTextures) EvictTextures();
    else if (textureBytes_ >= kMaxTextureBytes && frame_ > kRecentFrames) DropUnusedSince(frame_ - kRecentFrames);
    textureBytes_ += BytesOf(r);
    return &textures_.emplace(Key{text, size, bold, rgb}, r).first->second;
}

void SdlTextCache::DropUnusedSince(std::uint64_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.used < frame) {
            textureBytes_ -= BytesOf(it->second);
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextCache::EvictTextures() {
    // The older half goes; the texts of the frames just drawn stay.
    std::vector<std::uint64_t> stamps;
    stamps.reserve(textures_.size());
    for (auto& [key, t] : textures_) stamps.push_back(t.used);
    std::nth_element(stamps.begin(), stamps.begin() + stamps.size() / 2, stamps.end());
    const std::uint64_t cut = std::min(stamps[stamps.size() / 2], frame_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.used < cut || (it->second.used == cut && cut < frame_)) {
            textureBytes_ -= BytesOf(it->second);
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
