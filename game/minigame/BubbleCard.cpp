/*
 * Deals the two halves of a card and shows them by queue place. SetCard draws the side, then the
 * gold and skull chances, and stores the outcome in flags that the getters report, while SetFace
 * puts the matching images on the halves. Scale and opacity depend on the queue place alone, plus
 * the fever flag for opacity, and leave the dealt result untouched.
 */
#include "game/minigame/BubbleCard.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widget/Image.h"

void BubbleCard::SetItems(engine::Ref<engine::GameObject> leftItem, engine::Ref<engine::GameObject> rightItem) {
    _leftItem = leftItem;
    _rightItem = rightItem;
}

void BubbleCard::HoldFaces() {
    if (!_faces.empty()) return;
    for (const char* face : {CARROT, GOLD_CARROT, STONE, SKULL, FEVER})
        _faces.push_back(engine::Resources::ShareTexture(std::string(IMAGE_PATH) + face));
}

void BubbleCard::SetCard(bool isFever) {
    HoldFaces();
    _isFever = isFever;
    const int side = engine::Random::Range(0, 2);
    _isLeftCarrot = side == 0;
    const auto& carrotItem = _isLeftCarrot ? _leftItem : _rightItem;
    const auto& otherItem = _isLeftCarrot ? _rightItem : _leftItem;

    // A fever card also reports gold, so code that counts gold carrots has to look at IsFever() as
    // well.
    if (isFever) {
        // The skull flag keeps its old value: nothing reads it on a fever card.
        _isGoldCarrot = true;
        SetFace(carrotItem, FEVER);
        SetFace(otherItem, FEVER);
        return;
    }
    const int gold = engine::Random::Range(0, 10000);
    // Gold and skull are drawn independently, so one card can carry both. As a draw equal to the
    // rate wins, a rate of 0 still wins on a draw of 0.
    _isGoldCarrot = APPEAR_GOLD_CARROT_RATE >= static_cast<float>(gold);
    const int skull = engine::Random::Range(0, 10000);
    _isSkullStone = APPEAR_SKULL_RATE >= static_cast<float>(skull);
    SetFace(carrotItem, _isGoldCarrot ? GOLD_CARROT : CARROT);
    SetFace(otherItem, _isSkullStone ? SKULL : STONE);
}

void BubbleCard::SetFace(const engine::Ref<engine::GameObject>& item, const char* face) {
    if (!item) return;
    if (auto image = item->GetComponent<engine::widget::Image>()) {
        image->SetSprite(std::string(IMAGE_PATH) + face);
    }
}

float BubbleCard::ScaleAt(int index) {
    switch (index) {
        case 0: return 0.5f;
        case 10: return 1.2f;
        case 11: return 1.5f;
        default: return 1.0f;
    }
}

float BubbleCard::OpacityAt(int index, bool isFever) {
    if (isFever) {
        // Place 12 must be tested first, since it is also above 10. In a fever, place 10 gives
        // 0.1, 11 gives 0.5 and 12 gives 1.
        if (index == 12) return 1.0f;
        return index > 10 ? 0.5f : 0.1f;
    }
    // Place 7 gives 0.7; from place 10 on the result stays at 1.
    return std::clamp(static_cast<float>(index) / 10.0f, 0.0f, 1.0f);
}

void BubbleCard::SetScale(int index, float moveTime) {
    const float s = ScaleAt(index);
    for (const auto* item : {&_leftItem, &_rightItem}) {
        if (!*item) continue;
        // A newer scale tween replaces the one still running, so two never fight.
        engine::tween::KillTweens((*item)->GetTransform());
        engine::tween::Scale((*item)->GetTransform(), engine::Vec3{s, s, s}, moveTime);
    }
}

void BubbleCard::SetOpacity(int index, bool isFever) {
    const float a = OpacityAt(index, isFever);
    for (const auto* item : {&_leftItem, &_rightItem}) {
        if (!*item) continue;
        if (auto image = (*item)->GetComponent<engine::widget::Image>()) image->SetColor({1, 1, 1, a});
    }
}
