#pragma once
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// The modal layer's shared backdrop: a click on it closes every modal while the hub allows it.
// The controller shows and hides the layer.
class ModalView : public UIView {
public:
    void Dispose() override;

protected:
    friend class UIView;
    using UIView::UIView;
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    void OnBackgroundClicked();

    engine::ui::ElementRef<engine::ui::Button> _modalBackgroundButton;
    engine::Subscription _click;
};

}  // namespace Parvell::UI
