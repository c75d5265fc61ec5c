#pragma once
#include <functional>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "game/core/Photo.h"

namespace Parvell::UI {

// One album card of the mini-game select modal: a photo of the album and whether the album
// may be chosen for the current kind of run (a disabled panel) and is chosen (a select panel).
class MinigamePhotoButton {
public:
    // `onClickPhotoButton` runs after the card's album has been chosen.
    MinigamePhotoButton(engine::ui::ElementRef<engine::ui::Button> button, std::function<void()> onClickPhotoButton);
    MinigamePhotoButton(const MinigamePhotoButton&) = delete;
    MinigamePhotoButton& operator=(const MinigamePhotoButton&) = delete;

    // Shows the photo: disabled for a mission photo that is not owned, or for an album with
    // fewer than two owned photos; selected when enabled and `isSelected`.
    void SetPhoto(InGame::Data::PhotoPtr photo, bool isSelected);
    // A card without a photo (fewer photos than cards): hidden and disabled.
    void Clear();

    const InGame::Data::PhotoPtr& Photo() const { return _photo; }
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool isDisabled) { _isDisabled = isDisabled; }
    const engine::ui::ElementRef<engine::ui::Button>& Button() const { return _button; }

    void RegisterCallback();
    void UnregisterCallback();
    // Chooses the card's album, or explains with a toast why it cannot be chosen.
    void OnClickPhotoButton(engine::ui::ClickEvent& evt);

    // Owned photos an album needs before it can be chosen for a general run.
    static constexpr double REQUIRED_ALBUM_COUNT = 2.0;

private:
    InGame::Data::PhotoPtr _photo;
    bool _isDisabled = true;
    engine::ui::ElementRef<engine::ui::Button> _button;
    engine::ui::ElementRef<engine::ui::Element> _disablePanel;
    engine::ui::ElementRef<engine::ui::Element> _selectPanel;
    std::function<void()> _onClickPhotoButton;
    engine::Subscription _click;   // ends with this card
};

}  // namespace Parvell::UI
