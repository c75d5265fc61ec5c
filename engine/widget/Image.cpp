/*
 * Draws a texture, or part of one, into a screen rectangle, tinted by the colour. The setters only
 * record what to show: a path is loaded by the first Draw after it, while SetTexture takes effect
 * at once. FilledPart cuts the target rectangle and the texture by the same fraction, so a partial
 * fill is cropped and not squeezed.
 */
#include "engine/widget/Image.h"

#include "engine/assets/PictureFocus.h"
#include "engine/assets/Resources.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::widget {

// An empty path is not treated as a repeat: SetTexture leaves spritePath_ empty, so setting no
// path afterwards must still drop the caller's texture.
void Image::ChangeSprite(std::string path, bool picture) {
    // The same sprite again keeps what is loaded (or that it could not be).
    if (!path.empty() && path == spritePath_ && picture == picture_) return;
    spritePath_ = std::move(path);
    picture_ = picture;
    sprite_.Reset();
    texture_ = 0;
    loadTried_ = false;
}

void Image::SetSprite(std::string path) { ChangeSprite(std::move(path), false); }

void Image::SetPicture(std::string path) { ChangeSprite(std::move(path), true); }

void Image::SetTexture(TextureId id) {
    sprite_.Reset();
    texture_ = id;
    spritePath_.clear();
    picture_ = false;
    loadTried_ = true;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::FilledPart(Rect r, Rect* tex) const {
    Rect part = r;
    Rect t{0, 0, 1, 1};
    if (type_ == ImageType::Filled) {
        const float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.w = r.w * f;
            t.w = f;
            if (fillOrigin_ == 1) {  // from the right
                // With r = {100, 50, 200, 40} and a fill of 0.25, the part is 50 wide from x = 250
                // and shows the texture from 0.75 on.
                part.x = r.x + r.w - part.w;
                t.x = 1 - f;
            }
        } else {
            part.h = r.h * f;
            t.h = f;
            if (fillOrigin_ == 0) {  // from the bottom; screen y grows downwards
                part.y = r.y + r.h - part.h;
                t.y = 1 - f;
            }
        }
    }
    if (tex) *tex = t;
    return part;
}

void Image::Draw(Renderer& renderer, Rect screenRect, float) {
    if (!loadTried_ && !spritePath_.empty()) {
        // Set before loading, so a path that fails is logged once and not tried again on each
        // frame.
        loadTried_ = true;
        // A sprite is a resource path under the assets folder; a plain file path works too.
        if (picture_) {
            texture_ = Resources::LoadPicture(spritePath_);
        } else {
            sprite_ = Resources::ShareTexture(spritePath_);
            texture_ = sprite_.Id();
        }
        if (!texture_) Log::Warning("image: cannot load sprite " + spritePath_);
    }
    Rect fraction;
    const Rect part = FilledPart(screenRect, &fraction);
    if (part.w <= 0 || part.h <= 0 || GetColor().a <= 0) return;
    if (!texture_) {
        renderer.FillRect(part, GetColor());
        return;
    }
    const auto size = renderer.GetTextureSize(texture_);
    // The fit applies to simple images only, whose part is the whole rectangle.
    if (fit_ != ImageFit::Stretch && type_ == ImageType::Simple) {
        const std::optional<Rect> focus = spritePath_.empty() ? std::nullopt : PictureFocus(spritePath_);
        const FittedImage f = FitImage({static_cast<float>(size.width), static_cast<float>(size.height)}, part, fit_, focus);
        renderer.DrawTexture(texture_, f.dst, GetColor(), f.src);
        return;
    }
    // Fractions become texture pixels: 0.75 and 0.25 of a 256 pixel width give x = 192 and w = 64.
    const Rect src{fraction.x * static_cast<float>(size.width), fraction.y * static_cast<float>(size.height),
                   fraction.w * static_cast<float>(size.width), fraction.h * static_cast<float>(size.height)};
    renderer.DrawTexture(texture_, part, GetColor(), src);
}

void RawImage::Draw(Renderer& renderer, Rect screenRect, float) {
    // Unlike Image, no texture means that nothing is drawn, not a plain rectangle.
    if (!texture_ || GetColor().a <= 0) return;
    const auto size = renderer.GetTextureSize(texture_);
    const Rect src{uv_.x * static_cast<float>(size.width), uv_.y * static_cast<float>(size.height),
                   uv_.w * static_cast<float>(size.width), uv_.h * static_cast<float>(size.height)};
    renderer.DrawTexture(texture_, screenRect, GetColor(), src);
}

}  // namespace engine::widget
