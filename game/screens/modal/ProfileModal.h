#pragma once
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// The current album character's name and one localised line of statistics, filled on every
// Show. Created on the modal document's child "profileModal":
// UIView::Create<ProfileModal>(modalRoot->Q("profileModal")).
class ProfileModal : public UIView {
public:
    ~ProfileModal() override;

    void Show() override;
    void Dispose() override;

    void SetProfile();

protected:
    friend class UIView;
    explicit ProfileModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::ui::ElementRef<engine::ui::Label> _nameLabel;
    engine::ui::ElementRef<engine::ui::Label> _profileLabel;
    engine::Subscription _closeClick;
};

}  // namespace Parvell::UI
