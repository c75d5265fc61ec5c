// The mini-game screen as the main scene holds it: every value the panel, the cards and the
// scenery take from their scene objects is set here.
#include "game/minigame/HorseRushPanelBuilder.h"

#include <string>
#include <vector>

#include "engine/widget/Button.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/CanvasScaler.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushManager.h"
#include "game/minigame/HorseRushPanel.h"
#include "game/minigame/InfiniteBackground.h"
#include "game/minigame/SafeArea.h"
#include "game/minigame/TouchEffect.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using namespace engine::widget;

namespace {

const std::string kArt = BubbleCard::IMAGE_PATH;
constexpr int kCardCount = 12;
// The front card's place above the bottom of the screen.
constexpr float kQueueBottom = 760;
constexpr float kHalfOffset = 250;  // centre of each card half from the card's centre
constexpr float kHalfSize = 300;
// The room between the two columns of bubbles (the front card is drawn a little larger).
constexpr float kColumnGap = 2 * (kHalfOffset - kHalfSize / 2) * 0.9f;
// Height of the interface's currency strip over the top of the screen.
constexpr float kHeaderHeight = 150;

struct Box {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

const Box kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

Ref<RectTransform> Widget(const std::string& name, Ref<GameObject> parent, const Box& box) {
    auto object = GameObject::Create(name, parent);
    auto rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(box.anchorMin, box.anchorMax);
    rect->SetPivot(box.pivot);
    rect->SetSizeDelta(box.size);
    rect->SetAnchoredPosition(box.position);
    return rect;
}

Ref<Image> ImageWidget(const std::string& name, Ref<GameObject> parent, const Box& box, const std::string& sprite,
                       engine::Color color = {1, 1, 1, 1}) {
    auto rect = Widget(name, parent, box);
    auto image = rect->GetGameObject().AddComponent<Image>();
    if (!sprite.empty()) image->SetSprite(kArt + sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Ref<Text> TextWidget(const std::string& name, Ref<GameObject> parent, const Box& box, float fontSize,
                     const std::string& text) {
    auto rect = Widget(name, parent, box);
    auto label = rect->GetGameObject().AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetBold(true);
    label->SetText(text);
    return label;
}

// A bar slider: background, fill (its right anchor follows the value).
Ref<Slider> SliderWidget(const std::string& name, Ref<GameObject> parent, const Box& box, const std::string& fillSprite) {
    auto rect = Widget(name, parent, box);
    auto& object = rect->GetGameObject();
    ImageWidget("Background", object.Self(), kStretch, "SliderBack");
    auto fill = ImageWidget("Fill", object.Self(), {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, fillSprite);
    auto slider = object.AddComponent<Slider>();
    slider->SetFillRect(fill->GetGameObject().GetComponent<RectTransform>());
    slider->SetValue(1);
    return slider;
}

// One layer of scenery: three pieces side by side along the bottom of the band.
InfiniteBackground::Pieces SceneryLayer(const std::string& name, Ref<GameObject> parent, const std::string& sprite,
                                        float height, float y) {
    InfiniteBackground::Pieces pieces;
    for (int i = 0; i < 3; ++i) {
        auto image = ImageWidget(name + std::to_string(i), parent, {{0, 0}, {0, 0}, {0, 0}, {0, y}, {1080, height}}, sprite);
        pieces.push_back(image->GetGameObject().GetComponent<RectTransform>());
    }
    return pieces;
}

Ref<BubbleCard> Card(int index, Ref<GameObject> queue) {
    auto rect = Widget("Card" + std::to_string(index), queue, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {800, 300}});
    auto& object = rect->GetGameObject();
    auto left = ImageWidget("Left", object.Self(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-kHalfOffset, 0}, {kHalfSize, kHalfSize}},
                            BubbleCard::CARROT);
    auto right = ImageWidget("Right", object.Self(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kHalfOffset, 0}, {kHalfSize, kHalfSize}},
                             BubbleCard::STONE);
    auto card = object.AddComponent<BubbleCard>();
    card->SetItems(left->GetGameObject().Self(), right->GetGameObject().Self());
    object.GetTransform().SetLocalPosition({0, HorseRushPanel::PlaceY(index), 0});
    return card;
}

}  // namespace

HorseRushPanelObjects BuildHorseRushPanel(Ref<HorseRushManager> manager, Ref<GameObject> parent, int sortOrder) {
    HorseRushPanelObjects out;

    // The canvas.
    out.canvasObject = GameObject::Create("HorseRushCanvas", parent);
    out.canvas = out.canvasObject->AddComponent<Canvas>();
    out.canvas->SetSortOrder(sortOrder);
    auto scaler = out.canvasObject->AddComponent<CanvasScaler>();
    // At least the reference size both ways: tall phones get a longer field, tablets a wider one.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::ScreenMatch::Expand);

    // The panel waits, inactive, for the first run: its components wake when it is shown.
    auto panelRect = Widget("HorseRushPanel", out.canvasObject, kStretch);
    out.panelObject = panelRect->GetGameObject().Self();
    out.panelObject->SetActive(false);
    const Ref<GameObject> root = out.panelObject;

    HorseRushPanel::Parts parts;
    parts.horseRushManager = manager;
    parts.background = ImageWidget("Background", root, kStretch, "RushBg");
    parts.background->SetFit(engine::ImageFit::Cover);

    // Scenery band at the top of the screen, scrolling from the moment the panel shows.
    auto band = Widget("Scenery", root, {{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 420}});
    auto clouds = SceneryLayer("Cloud", band->GetGameObject().Self(), "Cloud", 240, 180);
    auto mountains = SceneryLayer("Mountain", band->GetGameObject().Self(), "Mountain", 260, 60);
    auto tiles = SceneryLayer("Tile", band->GetGameObject().Self(), "Tile", 80, 0);
    out.scenery = band->GetGameObject().AddComponent<InfiniteBackground>();
    out.scenery->SetLayers(clouds, mountains, tiles);
    out.scenery->StartScroll();

    // The card queue: index 0 at the back (top), the front card at the queue's origin.
    auto queue = Widget("Cards", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kQueueBottom}, {0, 0}});
    for (int i = 0; i < kCardCount; ++i) parts.bubbleCardList.push_back(Card(i, queue->GetGameObject().Self()));

    // Touch effects on either side of the front card.
    for (const bool left : {true, false}) {
        auto effect = ImageWidget(left ? "LeftEffect" : "RightEffect", root,
                                  {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {left ? -270.0f : 270.0f, kQueueBottom}, {520, 520}},
                                  "TouchEffect", {1, 1, 1, 0});
        effect->GetGameObject().AddComponent<TouchEffect>();
        (left ? parts.leftEffect : parts.rightEffect) = effect->GetGameObject().Self();
    }

    // Full-screen flashes: the stun and the love effect.
    parts.stunImage = ImageWidget("StunImage", root, kStretch, "Stun", {1, 1, 1, 0});
    parts.stunImage->SetType(ImageType::Filled);
    parts.loveEffectImage = ImageWidget("LoveEffectImage", root, kStretch, "Love", {1, 1, 1, 0});
    parts.loveEffectImage->SetType(ImageType::Filled);

    // The interface keeps inside the safe area.
    auto safeRect = Widget("SafeArea", root, kStretch);
    const Ref<GameObject> safe = safeRect->GetGameObject().Self();
    out.safeArea = safe->AddComponent<SafeArea>();

    // The clock sits below the currency strip that the mini-game view lays over the top.
    parts.timer = SliderWidget("Timer", safe, {{0.1f, 1}, {0.9f, 1}, {0.5f, 1}, {0, -kHeaderHeight - 30}, {0, 36}}, "SliderFill");
    // Text boxes are a line of their font high (1.45 of the size). The white figures stand on
    // dark translucent plates: the sky band and the photo behind them are light in places.
    const engine::Color plate{0.12f, 0.06f, 0.16f, 0.55f};
    auto timePlate = ImageWidget("RushTimePlate", safe, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kHeaderHeight - 70}, {260, 96}}, "", plate);
    parts.rushTimeText = TextWidget("RushTimeText", timePlate->GetGameObject().Self(), kStretch, 64, "03:00");
    ImageWidget("ScorePlate", safe, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -420}, {kColumnGap, 176}}, "", plate);
    parts.scoreText = TextWidget("ScoreText", safe, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -420}, {800, 176}}, 120, "0");
    // The combo counter keeps to the gap between the two columns of bubbles, below the score,
    // on every screen shape (a wider screen widens the field, not the gap).
    auto combo = ImageWidget("Combo", safe, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -600}, {kColumnGap, 110}}, "", plate);
    parts.combo = combo->GetGameObject().Self();
    parts.comboText = TextWidget("ComboText", parts.combo, kStretch, 72, "0");
    parts.bottomSlider = SliderWidget("BottomSlider", safe, {{0.1f, 0}, {0.9f, 0}, {0.5f, 0}, {0, 40}, {0, 36}}, "FeverFill");

    // Touch pads at the bottom (their fill shows the stun recovery) and the two invisible
    // buttons over each half of the screen, drawn last so they take every touch.
    for (const bool left : {true, false}) {
        auto pad = ImageWidget(left ? "LeftTouchArea" : "RightTouchArea", safe,
                               {{left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 0},
                                {0, 100}, {520, 260}},
                               left ? "TouchArea_Left" : "TouchArea_Right", {1, 1, 1, 0.85f});
        pad->SetType(ImageType::Filled);
        pad->SetFillMethod(FillMethod::Vertical);
        parts.touchButtonObjectList.push_back(pad->GetGameObject().Self());
    }
    for (const bool left : {true, false}) {
        auto area = ImageWidget(left ? "LeftButton" : "RightButton", safe,
                                {{left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 1}, {left ? 0.0f : 1.0f, 0.5f},
                                 {0, 0}, {540, -160}},
                                "", {1, 1, 1, 0});
        area->SetRaycastTarget(true);
        (left ? parts.leftButton : parts.rightButton) = area->GetGameObject().AddComponent<Button>();
    }

    out.panel = root->AddComponent<HorseRushPanel>();
    out.panel->SetParts(std::move(parts));
    if (manager) manager->SetHorseRushPanel(out.panel);
    return out;
}
