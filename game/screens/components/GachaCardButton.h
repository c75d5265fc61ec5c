#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleTypes.h"
#include "game/core/Photo.h"

namespace Parvell::UI {

// One card of the gacha result modal: shows a drawn photo, marks a duplicate with the
// compensation it paid, and turns over with its sound.
class GachaCardButton {
public:
    static inline const char* BUTTON_ENABLE = "gachaCardButton-enable";
    static inline const char* BUTTON_DISABLE = "gachaCardButton-disable";
    static inline const char* BACKGROUND_ENABLE = "gachaCardBackground-enable";
    static inline const char* BACKGROUND_DISABLE = "gachaCardBackground-disable";

    explicit GachaCardButton(engine::ui::ElementRef<engine::ui::Element> button);

    void SetCard(InGame::Data::PhotoPtr photo, bool isDuplicate);
    // Hidden cards keep their place in the row.
    void SetVisibility(engine::ui::Visibility visibility);
    // Reveals a visible card with its sound; a hidden card does nothing.
    void ShowEvent();
    // Back to the covered look (no sound).
    void HideEvent();

    const InGame::Data::PhotoPtr& Photo() const { return _photo; }
    bool IsDuplicate() const { return _isDuplicate; }
    engine::ui::ElementRef<engine::ui::Element> Element() const { return _button; }

private:
    engine::ui::ElementRef<engine::ui::Element> _button;
    engine::ui::ElementRef<engine::ui::Element> _cardBackground;
    engine::ui::ElementRef<engine::ui::Element> _duplicatePanel;
    engine::ui::ElementRef<engine::ui::Element> _duplicateIcon;
    engine::ui::ElementRef<engine::ui::Label> _duplicateAmountLabel;
    InGame::Data::PhotoPtr _photo;
    bool _isDuplicate = false;
};

}  // namespace Parvell::UI
