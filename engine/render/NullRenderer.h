#pragma once
#include <map>

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing. Textures are remembered by size so layout and tests behave as with a screen;
// text is measured with a fixed advance (0.6 of the size per character, one line).
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}
    TextureId LoadTexture(const std::string& path) override;
    // Only the file's header is read: nothing is drawn, so only the size matters.
    TextureId LoadPicture(const std::string& path) override;
    TextureId CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void DestroyTexture(TextureId id) override { textures_.erase(id); }
    TextureSize GetTextureSize(TextureId id) const override;
    std::size_t TextureCount() const override { return textures_.size(); }
    void SetRenderTarget(TextureId) override {}
    void Clear(Color) override {}
    void FillRect(Rect, Color) override {}
    void FillRoundedRect(Rect, float, Color) override {}
    void DrawRectOutline(Rect, float, Color) override {}
    void DrawRoundedOutline(Rect, float, float, Color) override {}
    void DrawTexture(TextureId, Rect, Color, std::optional<Rect>, float) override {}
    void SetClipRect(std::optional<Rect>) override {}
    Vec2 MeasureText(const std::string& utf8, float size, bool bold) override;
    void DrawText(const std::string&, float, bool, Vec2, Color) override {}
    void BeginFrame() override {}
    void Present() override {}
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) override;
    bool SavePNG(const std::string& path) override;

private:
    int width_, height_;
    TextureId next_ = 1;
    std::map<TextureId, TextureSize> textures_;
};

}  // namespace engine
