#pragma once
#include <string>

#include "engine/base/Subscription.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scheduler.h"
#include "framework/ui/UIView.h"
#include "game/core/CallbackList.h"

namespace Parvell::UI {

// The toast layer: one short message at a time that slides in, stays two seconds after the
// latest toast and slides out. A new toast replaces the one shown; there is no queue.
class ToastView : public UIView {
public:
    static constexpr float TRANSITION_DURATION = 0.3f;
    static constexpr float TOAST_DISPLAY_TIME = 2.0f;

    // The handler of the hub's toast list.
    void ShowToast(const std::string& text);
    void Dispose() override;

    engine::ui::ElementRef<engine::ui::Element> Panel() const { return _toastPanel; }
    engine::ui::ElementRef<engine::ui::Label> Text() const { return _toastText; }
    bool IsHidePending() const { return _hideSchedule && _hideSchedule.IsActive(); }

protected:
    friend class UIView;
    using UIView::UIView;
    void SetVisualElements() override;

private:
    void SetTransitions();
    void SetInitialState();
    void HideToast();

    engine::ui::ElementRef<engine::ui::Element> _toastPanel;
    engine::ui::ElementRef<engine::ui::Label> _toastText;
    float _offScreenPosition = -1600.0f;
    float _onScreenPosition = 0.0f;
    engine::ui::ScheduledItem _hideSchedule;
    // The toast notice, until Dispose or the end of the view.
    engine::Subscription _toastNotice;
};

}  // namespace Parvell::UI
