/*
 * Keeps one on/off flag and mirrors it in style classes on the track and the knob. Clicks and
 * outside callers share SetIsOn for this, but only a click reports to the owner, so the owner can
 * show a stored value without triggering its own callback.
 */
#include "game/screens/components/SwitchButton.h"

#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

SwitchButton::SwitchButton(engine::ui::ElementRef<engine::ui::Button> button, std::function<void(bool)> onClickSwitchButton)
    : _button(std::move(button)), _onClickSwitchButton(std::move(onClickSwitchButton)) {
    _switchBackground = ViewElements::Find(_button, "switchBackground", "SwitchButton");
    _switchButton = ViewElements::Find(_button, "switchButton", "SwitchButton");
}

void SwitchButton::RegisterCallback() {
    if (_click.Active()) return;
    _click = ViewElements::RegisterClick(_button, [this](engine::ui::ClickEvent& evt) { OnClickSwitchButton(evt); });
}

void SwitchButton::Dispose() { _click.End(); }

void SwitchButton::OnClickSwitchButton(engine::ui::ClickEvent&) {
    const bool isOn = !_isOn;
    // The state changes before the callback runs, so a callback that calls SetIsOn to refuse the
    // change has the last word.
    SetIsOn(isOn);
    if (_onClickSwitchButton) _onClickSwitchButton(isOn);
}

void SwitchButton::SetIsOn(bool isOn) {
    _isOn = isOn;
    if (_switchBackground) {
        _switchBackground->EnableClass(BACKGROUND_ON, isOn);
        _switchBackground->EnableClass(BACKGROUND_OFF, !isOn);
    }
    if (_switchButton) {
        _switchButton->EnableClass(KNOB_ON, isOn);
        _switchButton->EnableClass(KNOB_OFF, !isOn);
    }
}

}  // namespace Parvell::UI
