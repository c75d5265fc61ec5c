#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

// Text through SDL_ttf with the Noto CJK fonts: one open font per weight, set to each size as it
// is needed (an open CJK font holds over a megabyte, and the game's texts come in dozens of
// sizes), one texture per
// (text, size, weight, colour), and every text's measured size kept, so that a text is measured
// and rendered once, not every frame; the least recently drawn textures go past a count, and past
// a few megabytes of pixels those not drawn for a while. The colour is rendered into the pixels (tinting while
// copying is the software renderer's slowest path); only the opacity is applied when drawn.
class SdlTextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Width and line height of the text at the size in pixels (an estimate without a font).
    Vec2 Measure(std::string_view utf8, int size, bool bold);
    // The text rendered in the colour (0xRRGGBB), or none for an empty text or without a font.
    const Rendered* Get(std::string_view utf8, int size, bool bold, std::uint32_t rgb);
    // Pixels of the texts' textures held now.
    std::size_t TextureBytes() const { return textureBytes_; }
    // Fonts open now: at most one per weight, whatever the sizes asked for.
    int FontsOpen() const { return (fonts_[0].font ? 1 : 0) + (fonts_[1].font ? 1 : 0); }
    // Starts a new frame for the least-recently-used bookkeeping.
    void NextFrame() { ++frame_; }

private:
    // Sizes are kept under rgb 0.
    struct Key {
        std::string text;
        int size;
        bool bold;
        std::uint32_t rgb;
    };
    struct KeyView {
        std::string_view text;
        int size;
        bool bold;
        std::uint32_t rgb;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.bold, k.rgb}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.bold, k.rgb}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.size == y.size && x.bold == y.bold && x.rgb == y.rgb && x.text == y.text;
        }
    };

    // One weight's font and the size it is set to.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };

    // The weight's font set to the size; null without a font.
    TTF_Font* Font(int size, bool bold);
    void EvictTextures();
    // Destroys the textures last drawn before the frame.
    void DropUnusedSince(std::uint64_t frame);
    static std::size_t BytesOf(const Rendered& r) { return static_cast<std::size_t>(r.w) * r.h * 4; }

    SDL_Renderer* renderer_;
    bool ttf_ = false;
    bool fontWarned_ = false;
    OpenFont fonts_[2];   // regular, bold
    std::unordered_map<Key, Vec2, Hash, Equal> sizes_;
    std::unordered_map<Key, Rendered, Hash, Equal> textures_;
    std::size_t textureBytes_ = 0;   // pixels of textures_
    std::uint64_t frame_ = 0;
};

}  // namespace engine
