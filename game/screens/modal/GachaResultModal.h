#pragma once
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"
#include "game/core/Photo.h"
#include "game/screens/components/GachaCardButton.h"

namespace Parvell::UI {

// Shows the photos of one draw as face-down cards that turn over one every 0.1 s, and marks
// every card that did not bring a new photo.
class GachaResultModal : public UIView {
public:
    using PhotoList = std::vector<InGame::Data::PhotoPtr>;

    // Lays out and marks the cards for a draw of 1, 3 or 10 photos.
    void SetGachaResult(const PhotoList& photos);
    // Shows the modal and restarts the reveal from the first card.
    void Show() override;
    // Covers every card, then hides the modal.
    void Hide() override;
    void Dispose() override;
    void HideGachaButton();
    // The reveal: every card place takes one 0.1 s step, shown or not.
    engine::Routine ShowGachaButtonCoroutine(int count);

    const std::vector<std::unique_ptr<GachaCardButton>>& Cards() const { return _gachaButtons; }

protected:
    friend class UIView;
    using UIView::UIView;
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    std::vector<std::unique_ptr<GachaCardButton>> _gachaButtons;
    engine::ui::ElementRef<engine::ui::Button> _checkButton;
    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::ui::ElementRef<engine::ui::Label> _title;
    std::vector<engine::ui::ElementRef<engine::ui::Element>> _cardRows;
    engine::Subscription _checkClick;
    engine::Subscription _closeClick;
};

}  // namespace Parvell::UI
