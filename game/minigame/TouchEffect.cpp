/*
 * Plays a short swell and fade on the object's image for one trigger name; any other name returns
 * before the counter and changes nothing.
 */
#include "game/minigame/TouchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widget/Image.h"
#include "engine/widget/WidgetTweens.h"

void TouchEffect::SetTrigger(const std::string& name) {
    if (name != TOUCH_TRIGGER) return;
    ++_touchCount;
    auto& transform = GetTransform();
    // A new touch restarts the flash from its beginning.
    engine::tween::KillTweens(transform);
    // A killed tween leaves the scale wherever it had got to, so the swell starts again from 1.
    transform.SetLocalScale({1, 1, 1});
    engine::tween::Scale(transform, 1.15f, FLASH_TIME).SetEase(engine::tween::EaseType::OutQuad);
    if (auto image = GetGameObject().GetComponent<engine::widget::Image>()) {
        image->SetAlpha(1);
        engine::widget::Fade(*image, 0, FLASH_TIME);
    }
}
