#pragma once
#include <memory>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"
#include "game/screens/components/SwitchButton.h"

namespace Parvell::UI {

// The settings modal: music, sound effects and the main view's background source as switches
// (always showing the live settings), the store page and copying the account id. Created on
// the modal document's child "optionModal": UIView::Create<OptionModal>(modalRoot->Q("optionModal")).
class OptionModal : public UIView {
public:
    ~OptionModal() override;

    void Show() override;
    void Dispose() override;

    void OnClickBgmSwitchButton(bool isOn);
    void OnClickSfxSwitchButton(bool isOn);
    // On: the main view cycles through owned photos; the main view reloads at once.
    void OnClickRandomPhotoSwitchButton(bool isOn);
    void OnClickBriskloButton(engine::ui::ClickEvent& evt);
    void OnClickUidButton(engine::ui::ClickEvent& evt);

    SwitchButton* BgmSwitchButton() const { return _bgmSwitchButton.get(); }
    SwitchButton* SfxSwitchButton() const { return _sfxSwitchButton.get(); }
    SwitchButton* RandomPhotoSwitchButton() const { return _randomPhotoSwitchButton.get(); }

protected:
    friend class UIView;
    explicit OptionModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    engine::ui::ElementRef<engine::ui::Label> _title;
    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    std::unique_ptr<SwitchButton> _bgmSwitchButton;
    engine::ui::ElementRef<engine::ui::Label> _bgmLabel;
    std::unique_ptr<SwitchButton> _sfxSwitchButton;
    engine::ui::ElementRef<engine::ui::Label> _sfxLabel;
    std::unique_ptr<SwitchButton> _randomPhotoSwitchButton;
    engine::ui::ElementRef<engine::ui::Label> _randomPhotoLabel;
    engine::ui::ElementRef<engine::ui::Label> _recommendTitle;
    engine::ui::ElementRef<engine::ui::Button> _briskloButton;
    engine::ui::ElementRef<engine::ui::Button> _uidButton;

    engine::Subscription _closeClick;
    engine::Subscription _briskloClick;
    engine::Subscription _uidClick;
};

}  // namespace Parvell::UI
