#pragma once
#include <string>

#include "engine/assets/SharedTexture.h"
#include "engine/core/ImageFit.h"
#include "engine/render/Renderer.h"
#include "engine/widget/Graphic.h"

namespace engine::widget {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A sprite (texture by resource path) tinted by the colour; without a sprite a plain rectangle
// of the colour. A filled image shows only the fill amount of itself, from its fill origin
// (0 = left or bottom, 1 = right or top). The image holds its sprite's texture, shared with
// every other holder of the same file (Resources::ShareTexture), until the sprite changes or
// the image goes.
class Image : public Graphic {
public:
    // Resource path of the sprite, with or without ".png"; loaded when first drawn unless someone
    // holds it already. The path it already shows changes nothing.
    void SetSprite(std::string path);
    // A large picture (a photo) as the sprite: decoded when drawn, held within the picture
    // budget and shared with every other user of the path (Resources::LoadPicture).
    void SetPicture(std::string path);
    const std::string& Sprite() const { return spritePath_; }
    // A texture the caller owns, shown as it is.
    void SetTexture(TextureId id);
    TextureId Texture() const { return texture_; }

    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin == 0 ? 0 : 1; }
    float FillAmount() const { return fillAmount_; }
    // Held within [0, 1].
    void SetFillAmount(float amount);

    // How a simple image's sprite fills a rectangle of another shape (stretched by default).
    ImageFit Fit() const { return fit_; }
    void SetFit(ImageFit fit) { fit_ = fit; }

    // The part of the rectangle the fill shows (the whole one for a simple image), and the
    // matching fraction of the texture (x, y, w, h in [0, 1], y down).
    Rect FilledPart(Rect screenRect, Rect* textureFraction = nullptr) const;

    void Draw(Renderer& renderer, Rect screenRect, float pixelsPerUnit) override;

private:
    // Points the image at a new sprite path; the last sprite's texture is let go.
    void ChangeSprite(std::string path, bool picture);

    std::string spritePath_;
    SharedTexture sprite_;   // the sprite's texture while the image holds it
    TextureId texture_ = 0;
    bool loadTried_ = false;
    bool picture_ = false;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    ImageFit fit_ = ImageFit::Stretch;
};

// Shows a texture as it is, such as a panel drawn off screen. uvRect picks the part shown
// (fractions, y down).
class RawImage : public Graphic {
public:
    void SetTexture(TextureId id) { texture_ = id; }
    TextureId Texture() const { return texture_; }
    Rect UvRect() const { return uv_; }
    void SetUvRect(Rect uv) { uv_ = uv; }
    void Draw(Renderer& renderer, Rect screenRect, float pixelsPerUnit) override;

private:
    TextureId texture_ = 0;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace engine::widget
