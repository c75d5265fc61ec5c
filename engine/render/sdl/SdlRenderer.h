#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/sdl/PictureDecoder.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/PictureMeter.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlPictureCache.h"
#include "engine/render/sdl/SdlCornerCache.h"
#include "engine/render/sdl/SdlScaledCache.h"
#include "engine/render/sdl/SdlScreenBlender.h"
#include "engine/render/sdl/SdlShownSizes.h"
#include "engine/render/sdl/SdlSwatchCache.h"
#include "engine/render/sdl/SdlTextCache.h"
#include "engine/render/sdl/SdlTextureStore.h"

namespace engine {

struct RendererRequest;

// Draws with SDL's renderer: a real window (accelerated) or the off-screen driver (software).
// Calls are batched by SDL. Opaque drawing skips blending; round corners come from cached
// corner textures; pictures from files scale smoothly; texts are measured and rendered once
// per (text, size, weight, colour). On the software renderer a picture is scaled once per size
// it is shown at and its opaque core copied without blending, and see-through fills are
// copies of a colour strip; see-through pictures are blended onto its screen by SdlScreenBlender,
// with SDL's own arithmetic. Pictures loaded with LoadPicture are decoded on a worker thread at
// the size they are drawn at and held within the picture budget (SdlPictureCache).
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(const RendererRequest& request);
    ~SdlRenderer() override;
    bool Ok() const { return renderer_ != nullptr; }
    // True on SDL's software rasteriser.
    bool Software() const { return software_; }

    TextureId LoadTexture(const std::string& path) override;
    TextureId LoadPicture(const std::string& path) override;
    void TakeFinishedPictures() override;
    void FinishPendingPictures() override;
    PictureMemory Pictures() const override;
    TextureId CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void DestroyTexture(TextureId id) override;
    TextureSize GetTextureSize(TextureId id) const override;
    std::size_t TextureCount() const override { return textures_.size(); }
    bool IsOpaque(TextureId id) const override;
    void SetRenderTarget(TextureId target) override;
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void DrawRectOutline(Rect rect, float thickness, Color color) override;
    void DrawRoundedOutline(Rect rect, float radius, float thickness, Color color) override;
    void DrawTexture(TextureId id, Rect dst, Color tint, std::optional<Rect> src, float angleDegrees) override;
    void SetClipRect(std::optional<Rect> clip) override;
    Vec2 MeasureText(const std::string& utf8, float size, bool bold) override;
    void DrawText(const std::string& utf8, float size, bool bold, Vec2 topLeft, Color color) override;
    TextureSize WindowSize() const override;
    void SetScreenSize(int width, int height) override;
    void BeginFrame() override;
    void Present() override;
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) override;
    bool SavePNG(const std::string& path) override;
    std::uint64_t PixelChanges() const override { return pixelChanges_; }
    std::vector<TargetArea> TakeRedrawAreas() override;
    std::vector<TextureId> TakeRepaintedTextures() override;
    // The software renderer draws into the window's own pixels, which stay between frames.
    bool DrawsPartialFrames() const override { return software_; }
    void SetDrawArea(std::optional<Rect> area) override;
    bool ClipsExactly(TextureId id, Rect dst, std::optional<Rect> src, float angleDegrees) const override;
    // True when see-through pictures drawn on the screen are blended by SdlScreenBlender.
    bool BlendsOnScreen() const { return blender_ != nullptr; }
    // Smooth scaled copies of pictures made so far (software renderer).
    std::uint64_t ScaledCopiesMade() const { return scaled_->CopiesMade(); }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        bool picture = false;   // from a file: smooth scaling, scaled copies on the software renderer
        SDL_Rect core{0, 0, 0, 0};   // its fully opaque part
        // Decoded when drawn (LoadPicture): no texture of its own, its sizes in pictures_.
        bool streamed = false;
        bool failed = false;   // the file would not decode: drawn as nothing from then on
        std::string path;
    };
    // A picture file decoded whole into a texture of its own, within the limits of its kind.
    TextureId LoadWhole(const std::string& path, PictureKind kind);
    // `scaledW` x `scaledH`: the whole picture's size at the scale it is drawn at.
    void DrawPicture(TextureId id, Texture& t, const SDL_Rect& s, const SDL_Rect& d, int scaledW, int scaledH, Color tint,
                     float angle);
    // Asks for the picture's part at the size, once until it arrives.
    void Want(TextureId id, const Texture& t, const SDL_Rect& s, int w, int h);
    TextureId Store(SDL_Texture* texture, bool opaque, bool picture, SDL_Rect core = {0, 0, 0, 0});
    // A texture of a decoded picture (ARGB8888); an opaque one is kept without alpha, a
    // see-through one where the screen blender can read it.
    SDL_Texture* PictureTexture(SDL_Surface* surface, bool opaque);
    // Copies a scaled picture (one texel per pixel): its opaque core without blending, the rest
    // blended.
    void CopyWithCore(SDL_Texture* scaled, const Texture& t, const SDL_Rect& src, const SDL_Rect& dst);
    // Copies the `from` part of a texture of picture `t` (the picture's own or a scaled copy) to
    // `d` with the tint, by the cheapest blending that gives the same pixels.
    void Copy(SDL_Texture* texture, const Texture& t, const SDL_Rect& from, const SDL_Rect& d, Color tint, float angle);
    void SetColour(Color c);
    // Fills whole pixels; opaque colours replace what is under them without blending.
    void Fill(const SDL_Rect& r, Color c);
    // Copies the four quarters of a corner texture into the corners of `r`.
    void Corners(SDL_Texture* corners, int radius, const SDL_Rect& r, Uint8 alpha);
    // True when the current target maps one unit to one pixel (scaled copies fit exactly).
    bool UnitScale() const;
    // Back on our target with our clip after a cache drew into a texture of its own.
    void RestoreTarget();
    // SDL's clip: ours within the draw area.
    void ApplyClip();
    // The part of texture `t` a draw takes (all of it by default), in whole texels.
    static SDL_Rect SourceOf(const Texture& t, const std::optional<Rect>& src);
    // The destination was drawn for the time being only (see TakeRedrawAreas).
    void DrawnForNow(const SDL_Rect& d);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_, height_;
    bool software_ = false;
    TextureId next_ = 1;
    TextureId target_ = 0;
    std::optional<SDL_Rect> clip_;
    std::optional<SDL_Rect> area_;   // SetDrawArea's
    std::optional<SDL_Rect> appliedClip_;   // SDL's clip: ours within the area
    std::map<TextureId, Texture> textures_;
    std::unique_ptr<SdlTextCache> texts_;
    std::unique_ptr<SdlCornerCache> corners_;
    std::unique_ptr<SdlScaledCache> scaled_;
    std::unique_ptr<SdlSwatchCache> swatches_;
    std::unique_ptr<SdlScreenBlender> blender_;   // software renderer only
    PictureMeter meter_;
    bool streamPictures_ = true;
    std::unique_ptr<SdlPictureCache> pictures_;
    std::unique_ptr<PictureDecoder> decoder_;   // started with the first picture
    std::map<SdlTextureStore::Key, std::uint64_t> wanted_;    // asked for, with the last frame that drew it
    SdlShownSizes shownPictures_;   // the sizes streamed pictures are shown at
    std::vector<TargetArea> redrawAreas_;
    std::vector<TextureId> repainted_;
    std::uint64_t pixelChanges_ = 0;
};

}  // namespace engine
