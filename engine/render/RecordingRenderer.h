#pragma once
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

// Records drawing calls into a draw list instead of drawing; everything else (textures, text
// measuring) goes to the renderer it stands in front of. Reading pixels in the middle of a
// recording draws what was recorded so far first.
class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(Renderer& target) : target_(target) {}

    // Records into `list` from now on, starting on the screen without a clip.
    void Begin(DrawList& list);
    // True when pixels were read during this recording (the screen then holds a partial frame).
    bool Flushed() const { return flushed_; }

    TextureId LoadTexture(const std::string& path) override { return target_.LoadTexture(path); }
    TextureId LoadPicture(const std::string& path) override { return target_.LoadPicture(path); }
    void TakeFinishedPictures() override { target_.TakeFinishedPictures(); }
    void FinishPendingPictures() override { target_.FinishPendingPictures(); }
    PictureMemory Pictures() const override { return target_.Pictures(); }
    TextureId CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) override {
        return target_.CreateTexture(width, height, rgba);
    }
    TextureId CreateRenderTarget(int width, int height) override { return target_.CreateRenderTarget(width, height); }
    void DestroyTexture(TextureId id) override { target_.DestroyTexture(id); }
    TextureSize GetTextureSize(TextureId id) const override { return target_.GetTextureSize(id); }
    std::size_t TextureCount() const override { return target_.TextureCount(); }
    bool IsOpaque(TextureId id) const override { return target_.IsOpaque(id); }
    Vec2 MeasureText(const std::string& utf8, float size, bool bold) override { return target_.MeasureText(utf8, size, bold); }
    std::uint64_t PixelChanges() const override { return target_.PixelChanges(); }
    std::vector<TargetArea> TakeRedrawAreas() override { return target_.TakeRedrawAreas(); }
    std::vector<TextureId> TakeRepaintedTextures() override { return target_.TakeRepaintedTextures(); }
    bool DrawsPartialFrames() const override { return false; }
    bool ClipsExactly(TextureId id, Rect dst, std::optional<Rect> src, float angleDegrees) const override {
        return target_.ClipsExactly(id, dst, src, angleDegrees);
    }

    void SetRenderTarget(TextureId target) override;
    void SetClipRect(std::optional<Rect> clip) override { clip_ = clip; }
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void DrawRectOutline(Rect rect, float thickness, Color color) override;
    void DrawRoundedOutline(Rect rect, float radius, float thickness, Color color) override;
    void DrawTexture(TextureId id, Rect dst, Color tint, std::optional<Rect> src, float angleDegrees) override;
    void DrawText(const std::string& utf8, float size, bool bold, Vec2 topLeft, Color color) override;
    // Back to the screen without a clip, and the screen cleared to black.
    void BeginFrame() override;
    // Presenting is the frame loop's business.
    void Present() override {}
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) override;
    bool SavePNG(const std::string& path) override;

private:
    DrawCommand& Add(DrawCommand::Kind kind);
    // Draws what was recorded so far, so that reads see it.
    void Flush();

    Renderer& target_;
    DrawList* list_ = nullptr;
    DrawList scratch_;   // where calls go before Begin
    TextureId drawTarget_ = 0;
    std::optional<Rect> clip_;
    bool flushed_ = false;
};

}  // namespace engine
