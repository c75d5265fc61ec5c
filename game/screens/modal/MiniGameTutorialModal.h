#pragma once
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// The mini-game's rules panel inside the mini-game view; it only fills its texts. Created by
// the mini-game view on its element "minigameTutorialModal":
// UIView::Create<MiniGameTutorialModal>(top->Q("minigameTutorialModal")).
class MiniGameTutorialModal : public UIView {
protected:
    friend class UIView;
    explicit MiniGameTutorialModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;

private:
    engine::ui::ElementRef<engine::ui::Label> _title;
    engine::ui::ElementRef<engine::ui::Label> _coin;
    engine::ui::ElementRef<engine::ui::Label> _coin2x;
    engine::ui::ElementRef<engine::ui::Label> _dia;
    engine::ui::ElementRef<engine::ui::Label> _stun;
    engine::ui::ElementRef<engine::ui::Label> _gameOver;
};

}  // namespace Parvell::UI
