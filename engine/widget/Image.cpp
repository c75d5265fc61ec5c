#include "engine/widget/Image.h"

#include "engine/assets/PictureFocus.h"
#include "engine/assets/Resources.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::widget {

void Image::SetSprite(std::string path) {
    spritePath_ = std::move(path);
    texture_ = 0;
    loadTried_ = false;
    picture_ = false;
}

void Image::SetPicture(std::string path) {
    SetSprite(std::move(path));
    picture_ = true;
}

void Image::SetTexture(TextureId id) {
    texture_ = id;
    spritePath_.clear();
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
        loadTried_ = true;
        // A sprite is a resource path under the assets folder; a plain file path works too.
        if (picture_) texture_ = Resources::LoadPicture(spritePath_);
        else if (auto file = Resources::Resolve(spritePath_, {".png", ".jpg"})) texture_ = renderer.LoadTexture(file->string());
        if (!texture_) texture_ = renderer.LoadTexture(spritePath_);
        if (!texture_) texture_ = renderer.LoadTexture(spritePath_ + ".png");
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
    if (fit_ != ImageFit::Stretch && type_ == ImageType::Simple) {
        const std::optional<Rect> focus = spritePath_.empty() ? std::nullopt : PictureFocus(spritePath_);
        const FittedImage f = FitImage({static_cast<float>(size.width), static_cast<float>(size.height)}, part, fit_, focus);
        renderer.DrawTexture(texture_, f.dst, GetColor(), f.src);
        return;
    }
    const Rect src{fraction.x * static_cast<float>(size.width), fraction.y * static_cast<float>(size.height),
                   fraction.w * static_cast<float>(size.width), fraction.h * static_cast<float>(size.height)};
    renderer.DrawTexture(texture_, part, GetColor(), src);
}

void RawImage::Draw(Renderer& renderer, Rect screenRect, float) {
    if (!texture_ || GetColor().a <= 0) return;
    const auto size = renderer.GetTextureSize(texture_);
    const Rect src{uv_.x * static_cast<float>(size.width), uv_.y * static_cast<float>(size.height),
                   uv_.w * static_cast<float>(size.width), uv_.h * static_cast<float>(size.height)};
    renderer.DrawTexture(texture_, screenRect, GetColor(), src);
}

}  // namespace engine::widget
