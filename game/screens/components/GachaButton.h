#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Trackable.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Parvell::UI {

// One draw button of the main view (the small draw or the draw of ten): shows what the draw
// gives and costs for the current gacha, is enabled only when the draw may run, and runs it,
// first through a rewarded advert where the small coin or ruby draw is free. An advert reward
// that arrives after the button is gone is dropped.
class GachaButton : public engine::Trackable {
public:
    explicit GachaButton(engine::ui::ElementRef<engine::ui::Button> button);
    GachaButton(const GachaButton&) = delete;
    GachaButton& operator=(const GachaButton&) = delete;

    void RegisterButtonCallbacks();
    void Dispose();
    // Fills the button for the current gacha type; isMaxType = the draw of ten.
    void SetButton(bool isMaxType);
    void OnClick();
    // Runs the draw (also the advert's reward callback).
    void ExecuteGacha();

    bool IsMaxType() const { return _isMaxType; }
    bool IsFree() const { return _isFree; }
    std::int32_t GachaCount() const { return _gachaCount; }
    engine::ui::ElementRef<engine::ui::Button> Element() const { return _button; }

private:
    engine::ui::ElementRef<engine::ui::Button> _button;
    engine::ui::ElementRef<engine::ui::Element> _icon;
    engine::ui::ElementRef<engine::ui::Label> _amountLabel;
    engine::ui::ElementRef<engine::ui::Label> _buttonTextLabel;
    bool _isMaxType = true;
    bool _isFree = false;
    std::int32_t _gachaCount = 10;
    engine::Subscription _click;   // ends with this button
};

}  // namespace Parvell::UI
