#pragma once
#include <string>
#include <vector>

#include "engine/assets/SharedTexture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Ref.h"

// One card of the mini-game's queue. One half shows a carrot (plain or gold), the other a stone
// or a skull; a fever card shows the fever face on both halves. The card draws its faces at
// random each time it is dealt and sizes and fades its halves by its place in the queue.
class BubbleCard : public engine::Component {
public:
    // Folder of the card faces, and the faces.
    static constexpr const char* IMAGE_PATH = "MiniGame/Prefabs/HorseRush/Image/";
    static constexpr const char* CARROT = "Bubble_Carrot";
    static constexpr const char* GOLD_CARROT = "Bubble_GoldedCarrot";
    static constexpr const char* STONE = "Bubble_Stone";
    static constexpr const char* SKULL = "Bubble_Stun";
    static constexpr const char* FEVER = "Bubble_Fever";

    // Chances out of 10,000 (a draw at or below the rate wins, so 101 and 201 in 10,000).
    float APPEAR_GOLD_CARROT_RATE = 100;
    float APPEAR_SKULL_RATE = 200;

    // The two halves, each with an image (values of the scene object).
    void SetItems(engine::Ref<engine::GameObject> leftItem, engine::Ref<engine::GameObject> rightItem);
    engine::Ref<engine::GameObject> LeftItem() const { return _leftItem; }
    engine::Ref<engine::GameObject> RightItem() const { return _rightItem; }

    bool IsLeftCarrot() const { return _isLeftCarrot; }
    bool IsGoldCarrot() const { return _isGoldCarrot; }
    bool IsSkullStone() const { return _isSkullStone; }
    bool IsFever() const { return _isFever; }

    // Deals the card: side, then (outside a fever) gold and skull, and the faces.
    void SetCard(bool isFever);
    // Tweens both halves to the scale of queue place `index` over `moveTime` seconds.
    void SetScale(int index, float moveTime);
    // Sets both halves white with the opacity of queue place `index` at once.
    void SetOpacity(int index, bool isFever);

    // Scale of a queue place: 0.5 at 0, 1.2 at 10, 1.5 at 11, 1 elsewhere.
    static float ScaleAt(int index);
    // Opacity of a queue place: index / 10 within 0..1; in a fever 1 at 12, 0.5 above 10, else 0.1.
    static float OpacityAt(int index, bool isFever);

private:
    void SetFace(const engine::Ref<engine::GameObject>& item, const char* face);
    // Holds every face from the first deal on: a deal only switches its halves between them,
    // never loading one again.
    void HoldFaces();

    engine::Ref<engine::GameObject> _leftItem;
    engine::Ref<engine::GameObject> _rightItem;
    bool _isLeftCarrot = false;
    bool _isGoldCarrot = false;
    bool _isSkullStone = false;
    bool _isFever = false;
    std::vector<engine::SharedTexture> _faces;
};
