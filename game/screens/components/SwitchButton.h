#pragma once
#include <functional>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"

namespace Parvell::UI {

// An on/off switch: a button with a track ("switchBackground") and a knob ("switchButton")
// whose "-on" / "-off" classes show the state. A click flips the state, then reports it.
class SwitchButton {
public:
    static constexpr const char* BACKGROUND_ON = "switchBackground-on";
    static constexpr const char* BACKGROUND_OFF = "switchBackground-off";
    static constexpr const char* KNOB_ON = "switchButton-on";
    static constexpr const char* KNOB_OFF = "switchButton-off";

    // `onClickSwitchButton` (may be empty) is told the new state after each click.
    SwitchButton(engine::ui::ElementRef<engine::ui::Button> button, std::function<void(bool)> onClickSwitchButton);
    SwitchButton(const SwitchButton&) = delete;
    SwitchButton& operator=(const SwitchButton&) = delete;

    void RegisterCallback();
    // Unregisters the click callback.
    void Dispose();

    // Shows the state; does not call the callback.
    void SetIsOn(bool isOn);
    bool IsOn() const { return _isOn; }

    void OnClickSwitchButton(engine::ui::ClickEvent& evt);

private:
    engine::ui::ElementRef<engine::ui::Button> _button;
    engine::ui::ElementRef<engine::ui::Element> _switchBackground;
    engine::ui::ElementRef<engine::ui::Element> _switchButton;
    std::function<void(bool)> _onClickSwitchButton;
    bool _isOn = false;
    engine::Subscription _click;   // ends with this switch
};

}  // namespace Parvell::UI
