/*
 * Turns the screen's safe area into anchor fractions for the object's rectangle. Update recomputes
 * them each frame but touches the rectangle only when they differ from the stored pair, which
 * ApplySafeArea refreshes.
 */
#include "game/minigame/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/widget/RectTransform.h"

void SafeArea::AnchorsFor(engine::Rect safeArea, float screenWidth, float screenHeight, engine::Vec2& min,
                          engine::Vec2& max) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    // The screen's safe area is measured from the top; anchors go up from the bottom.
    const float bottom = screenHeight - (safeArea.y + safeArea.h);
    // On a 1000 x 2000 screen, a safe area at y 100 with height 1800 gives bottom 2000 - 1900 =
    // 100, so the anchors run from 0.05 to 0.95 vertically.
    min = {safeArea.x / screenWidth, bottom / screenHeight};
    max = {(safeArea.x + safeArea.w) / screenWidth, (bottom + safeArea.h) / screenHeight};
}

void SafeArea::Start() { ApplySafeArea(); }

void SafeArea::Update() {
    engine::Vec2 min, max;
    AnchorsFor(engine::Screen::SafeArea(), static_cast<float>(engine::Screen::Width()),
               static_cast<float>(engine::Screen::Height()), min, max);
    if (!(min == minAnchor) || !(max == maxAnchor)) ApplySafeArea();
}

void SafeArea::ApplySafeArea() {
    AnchorsFor(engine::Screen::SafeArea(), static_cast<float>(engine::Screen::Width()),
               static_cast<float>(engine::Screen::Height()), minAnchor, maxAnchor);
    if (auto rect = GetGameObject().GetComponent<engine::widget::RectTransform>()) rect->SetAnchors(minAnchor, maxAnchor);
}
