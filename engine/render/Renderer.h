#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using TextureId = std::uint32_t;  // 0 = none

struct TextureSize {
    int width = 0, height = 0;
};

// Memory of pictures decoded from files: held now, the most held at once so far, and decodes
// asked for that have not reached a texture yet.
struct PictureMemory {
    std::size_t bytes = 0;
    std::size_t peakBytes = 0;
    int pending = 0;
    std::size_t scaledBytes = 0;   // smooth scaled copies of pictures, counted apart
};

// A rectangle of a target (0 = the screen), in its pixels.
struct TargetArea {
    TextureId target = 0;
    Rect area;
};

// The drawing boundary: a few handle-based calls. The SDL backend draws for real; the null
// backend records nothing and makes every test run without a window; the recording backend
// keeps a frame's calls as a draw list.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Texture from an image file (PNG, JPEG) within the limits of interface art (PictureLimits);
    // 0 when it cannot be read or is refused (logged).
    virtual TextureId LoadTexture(const std::string& path) = 0;
    // A picture from an image file (PNG, JPEG) whose pixels are decoded off the main thread when
    // it is first drawn, at the size drawn, and held only within the picture budget; its size is
    // known at once. Until its pixels arrive it draws nothing (or another size of it, scaled).
    // 0 when the file is not a readable picture within the limits of a photo (a refusal is
    // logged). Without a picture cache it is decoded at once.
    virtual TextureId LoadPicture(const std::string& path) { return LoadTexture(path); }
    // Makes textures of the pictures decoded since the last call; each that arrived or failed is
    // told as a repainted texture. The frame loop calls it before each frame.
    virtual void TakeFinishedPictures() {}
    // Waits (a generous while at most) until every decode asked for is done, then takes them:
    // tests and screenshots see the pictures without depending on timing.
    virtual void FinishPendingPictures() {}
    virtual PictureMemory Pictures() const { return {}; }
    // Texture from RGBA8 pixels, row by row.
    virtual TextureId CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) = 0;
    // A texture that can be drawn into with SetRenderTarget.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual TextureSize GetTextureSize(TextureId id) const = 0;
    // Textures that exist now (loaded, made or streamed, not yet destroyed).
    virtual std::size_t TextureCount() const { return 0; }
    // True when the texture has no transparent pixel: drawn untinted it hides what is under it.
    virtual bool IsOpaque(TextureId /*id*/) const { return false; }
    // Draws into the texture from now on (0 = the screen), without a clip.
    virtual void SetRenderTarget(TextureId target) = 0;

    virtual void Clear(Color color) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;
    virtual void FillRoundedRect(Rect rect, float radius, Color color) = 0;
    virtual void DrawRectOutline(Rect rect, float thickness, Color color) = 0;
    // The border of a rounded rectangle, `thickness` wide inside the rectangle.
    virtual void DrawRoundedOutline(Rect rect, float radius, float thickness, Color color) = 0;
    // Draws the texture (or its src part) into dst, tinted; tint.a is the opacity.
    virtual void DrawTexture(TextureId id, Rect dst, Color tint = {}, std::optional<Rect> src = {},
                             float angleDegrees = 0) = 0;
    // Limits drawing to the rectangle (none = no limit).
    virtual void SetClipRect(std::optional<Rect> clip) = 0;

    // Size of the text in pixels at the font size.
    virtual Vec2 MeasureText(const std::string& utf8, float size, bool bold = false) = 0;
    virtual void DrawText(const std::string& utf8, float size, bool bold, Vec2 topLeft, Color color) = 0;

    // Size of the window in pixels (0 x 0 when there is no window).
    virtual TextureSize WindowSize() const { return {}; }
    // The screen's size in pixels from now on; a window shows it centred at one pixel per pixel,
    // with bars where the window's shape differs.
    virtual void SetScreenSize(int width, int height) {
        (void)width;
        (void)height;
    }

    // Starts a frame on the screen target.
    virtual void BeginFrame() = 0;
    virtual void Present() = 0;
    // RGBA8 pixels of the current target (width*height*4), empty when there is nothing to read.
    virtual std::vector<std::uint8_t> ReadPixels(int& width, int& height) = 0;
    // Writes the current target as a PNG; false on failure.
    virtual bool SavePNG(const std::string& path) = 0;

    // Parts of targets that the frames drawn since the last call showed only for the time being
    // (a moving picture drawn from a coarser level, a picture's stand-in at another size): the
    // next frame draws them again even when its drawing is unchanged.
    virtual std::vector<TargetArea> TakeRedrawAreas() { return {}; }
    // Textures whose pixels changed since the last call with no drawing call (pictures that
    // arrived from the decoder or would not decode, textures destroyed): wherever a frame
    // shows them it is drawn again.
    virtual std::vector<TextureId> TakeRepaintedTextures() { return {}; }

    // True when every target, the screen included, keeps its pixels from one frame to the next
    // and SetDrawArea is honoured: a frame may then be drawn only where it changed.
    virtual bool DrawsPartialFrames() const { return false; }
    // Limits all drawing on the current target, clears included, to the area (whole pixels), on
    // top of any clip, until the target changes or the area is lifted (none).
    virtual void SetDrawArea(std::optional<Rect> area) { (void)area; }
    // True when the texture drawn into dst (its src part, turned by the angle) and cut by an area
    // or clip gives inside it the very pixels it gives drawn whole.
    virtual bool ClipsExactly(TextureId id, Rect dst, std::optional<Rect> src, float angleDegrees) const {
        (void)id;
        (void)dst;
        (void)src;
        (void)angleDegrees;
        return false;
    }
    // Counts the calls that changed pixels or textures so far. The frame loop compares it
    // between frames to notice drawing done outside its own frames.
    virtual std::uint64_t PixelChanges() const { return 0; }
};

}  // namespace engine
