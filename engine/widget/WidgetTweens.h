#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Ready-made tweens of widgets; like the transform tweens they target the widget's object.
namespace engine::widget {

class RectTransform;
class Graphic;
class Image;

tween::Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
tween::Tween AnchorPosX(RectTransform& rect, float end, float duration);
tween::Tween AnchorPosY(RectTransform& rect, float end, float duration);
// The graphic's alpha (image, raw image or text).
tween::Tween Fade(Graphic& graphic, float alpha, float duration);
tween::Tween ColorTo(Graphic& graphic, Color end, float duration);
tween::Tween FillAmount(Image& image, float end, float duration);

}  // namespace engine::widget
