#pragma once
#include <memory>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIView.h"
#include "game/screens/components/Header.h"
#include "game/screens/modal/MiniGameTutorialModal.h"

namespace Parvell::UI {

// The layer over the running mini-game: a currency header and the rules panel, shown on every
// entry until the player has closed it once.
class MiniGameView : public UIView {
public:
    void Show() override;
    void Dispose() override;
    void OnCloseButtonClicked();

    Header* GetHeader() const { return _header.get(); }
    MiniGameTutorialModal* TutorialModal() const { return _minigameTutorialModal.get(); }

protected:
    friend class UIView;
    using UIView::UIView;
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;
    void Construct();

private:
    std::unique_ptr<Header> _header;
    std::unique_ptr<MiniGameTutorialModal> _minigameTutorialModal;
    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::Subscription _closeClick;
};

}  // namespace Parvell::UI
