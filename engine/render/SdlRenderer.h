/*
 * Declares the renderer that carries out the drawing calls with SDL and owns what SDL makes for
 * it: the window, the renderer, textures, fonts and rendered texts. Callers hold only ids, which
 * textures_ maps to SDL textures. Construction reports failure through Ok(), so check it before
 * the first draw.
 */
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/render/Renderer.h"

namespace engine {

struct EngineOptions;

// Draws with SDL's renderer: a real window (accelerated) or the off-screen driver (software).
// Text goes through SDL_ttf with the Noto CJK fonts, one cached texture per (size, weight, text).
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(const EngineOptions& options);
    ~SdlRenderer() override;
    bool Ok() const { return renderer_ != nullptr; }

    TextureId LoadTexture(const std::string& path) override;
    TextureId CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void DestroyTexture(TextureId id) override;
    TextureSize GetTextureSize(TextureId id) const override;
    void SetRenderTarget(TextureId target) override;
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void DrawRectOutline(Rect rect, float thickness, Color color) override;
    void DrawTexture(TextureId id, Rect dst, Color tint, std::optional<Rect> src, float angleDegrees) override;
    void SetClipRect(std::optional<Rect> clip) override;
    Vec2 MeasureText(const std::string& utf8, float size, bool bold) override;
    void DrawText(const std::string& utf8, float size, bool bold, Vec2 topLeft, Color color) override;
    void BeginFrame() override;
    void Present() override;
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) override;
    bool SavePNG(const std::string& path) override;

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    TTF_Font* Font(int size, bool bold);
    // Null for an empty text or when no font or texture can be had. The pointer leads into texts_
    // and holds until a later call empties the cache.
    const CachedText* Text(const std::string& utf8, int size, bool bold);
    TextureId Store(SDL_Texture* texture);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The size in which the game draws to the screen, not the window's size.
    int width_, height_;
    // Starts at 1 because 0 means no texture, and the screen when used as a target.
    TextureId next_ = 1;
    TextureId target_ = 0;
    std::map<TextureId, SDL_Texture*> textures_;
    // A null value marks a font that could not be opened.
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool>, CachedText> texts_;
    bool ttf_ = false;
    bool fontWarned_ = false;
};

}  // namespace engine
