#pragma once
#include <memory>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Label.h"
#include "framework/ui/FitLabel.h"
#include "game/core/Photo.h"

namespace Parvell::UI {

// One card slot of the album page: the photo as its background, a lock panel while the photo
// is not owned, a peek button that shows a locked photo once after a rewarded advert.
class PhotoButton {
public:
    // The smallest size the peek caption shrinks to.
    static constexpr float PEEK_MIN_FONT_SIZE = 16;

    // Finds "lockPanel", "adButton" and "unlockLabel" (optional) inside the slot and sets
    // their captions.
    explicit PhotoButton(engine::ui::ElementRef<engine::ui::Button> button);
    PhotoButton(const PhotoButton&) = delete;
    PhotoButton& operator=(const PhotoButton&) = delete;

    // Shows the photo and its lock state (owned as of now).
    void SetPhoto(InGame::Data::PhotoPtr photo);
    // A slot the album has no photo for: hidden, with nothing to open.
    void Clear();
    const InGame::Data::PhotoPtr& Photo() const { return _photo; }
    const engine::ui::ElementRef<engine::ui::Button>& Button() const { return _button; }
    bool IsLocked() const { return _isLocked; }
    // A locked photo of this kind opens the unlock modal (mission and full-collection photos).
    static bool IsUnlockable(const InGame::Data::Photo& photo);

    void RegisterCallback();
    void UnregisterCallback();

    // Selects the photo, then opens the viewer (owned), the unlock modal (a locked mission or
    // full-collection photo) or explains where the photo comes from.
    void OnClickPhotoButton(engine::ui::ClickEvent& evt);
    // The peek advert; the slot's own click does not also run.
    void OnClickAdButton(engine::ui::ClickEvent& evt);

private:
    // The peek advert's reward for one click: the viewer on that click's photo, in peek mode.
    static void ShowAdSuccess(const InGame::Data::PhotoPtr& photo);

    engine::ui::ElementRef<engine::ui::Button> _button;
    InGame::Data::PhotoPtr _photo;
    engine::ui::ElementRef<engine::ui::Element> _lockPanel;
    engine::ui::ElementRef<engine::ui::Button> _adButton;
    // The peek caption keeps to one line on its small button: a long word shrinks instead.
    std::unique_ptr<FitLabel> _adCaption;
    engine::ui::ElementRef<engine::ui::Label> _unlockLabel;
    // The lock panel is shown: the photo was not owned at the last SetPhoto.
    bool _isLocked = false;
    // End with this slot.
    engine::Subscription _click;
    engine::Subscription _adClick;
};

}  // namespace Parvell::UI
