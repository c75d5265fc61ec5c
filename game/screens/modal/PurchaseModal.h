#pragma once
#include <cstdint>
#include <optional>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// The unlock offer for a locked mission or full-collection photo: the photo, how it is earned
// for free, its price in rubies and the player's rubies (as of opening). Created on the modal
// document's child "purchaseModal": UIView::Create<PurchaseModal>(modalRoot->Q("purchaseModal")).
class PurchaseModal : public UIView {
public:
    static constexpr std::int32_t RUBY_GOODS_ID = 102;
    static constexpr const char* ALBUM_VIEW_KEY = "AlbumView";

    ~PurchaseModal() override;

    // Fills the modal from the selected photo and the current album.
    void Show() override;
    void Hide() override;
    void Dispose() override;

    // Unlocks the selected photo: on success the viewer opens on it and the album page
    // redraws; a refusal is shown as a toast and the modal stays open.
    void OnClickPurchase(engine::ui::ClickEvent& evt);

    // None while the price cannot be read (the unlock is then unavailable).
    std::optional<std::int32_t> UnlockCost() const { return _unlockCost; }

protected:
    friend class UIView;
    explicit PurchaseModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    engine::ui::ElementRef<engine::ui::Element> _modalBody;
    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::ui::ElementRef<engine::ui::Label> _titleLabel;
    engine::ui::ElementRef<engine::ui::Label> _numberLabel;
    engine::ui::ElementRef<engine::ui::Label> _lockLabel;
    engine::ui::ElementRef<engine::ui::Label> _rubyAmountLabel;
    engine::ui::ElementRef<engine::ui::Label> _purchaseButtonLabel;
    engine::ui::ElementRef<engine::ui::Button> _purchaseButton;
    engine::ui::ElementRef<engine::ui::Label> _costLabel;
    std::optional<std::int32_t> _unlockCost = 0;

    engine::Subscription _closeClick;
    engine::Subscription _purchaseClick;
};

}  // namespace Parvell::UI
