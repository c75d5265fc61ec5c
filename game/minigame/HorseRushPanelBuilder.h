#pragma once
#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"

namespace engine::widget {
class Canvas;
}

class HorseRushManager;
class HorseRushPanel;
class InfiniteBackground;
class SafeArea;

// What BuildHorseRushPanel made.
struct HorseRushPanelObjects {
    engine::Ref<engine::GameObject> canvasObject;   // "HorseRushCanvas", active
    engine::Ref<engine::widget::Canvas> canvas;
    engine::Ref<engine::GameObject> panelObject;    // "HorseRushPanel", inactive until a run starts
    engine::Ref<HorseRushPanel> panel;
    engine::Ref<InfiniteBackground> scenery;
    engine::Ref<SafeArea> safeArea;
};

// Builds the mini-game's screen in the scene being built: a widget canvas (reference 1080 x 1920)
// holding the inactive panel with its background, scrolling scenery, twelve cards, touch
// areas, effects, clocks, score and combo. The panel is wired to the manager both ways (when
// one is given), so HorseRushManager::GameStart shows and starts it. `sortOrder` places the
// canvas among the scene's other canvases (higher draws on top and takes the touches first).
HorseRushPanelObjects BuildHorseRushPanel(engine::Ref<HorseRushManager> manager,
                                          engine::Ref<engine::GameObject> parent = {}, int sortOrder = 0);
