/*
 * Shows short text messages by writing target styles on one panel and letting the style
 * transitions animate them. The view subscribes to the hub's toast list while its elements are set
 * up. Each toast then moves the panel on screen and schedules its own hiding, and a newer toast
 * restarts that wait.
 */
#include "game/screens/views/ToastView.h"

#include "engine/ui/StyleTypes.h"
#include "game/core/UIEvents.h"
#include "game/data/sound/SoundManager.h"

namespace Parvell::UI {

using engine::ui::Easing;
using engine::ui::Length;
using Event::UIEvents;

void ToastView::SetVisualElements() {
    _toastPanel = m_TopElement->Q("toastPanel");
    _toastText = m_TopElement->Q<engine::ui::Label>("toastText");
    _toastNotice = UIEvents::ShowToast.Add([this](const std::string& text) { ShowToast(text); });
    SetTransitions();
    SetInitialState();
}

void ToastView::SetTransitions() {
    if (!_toastPanel) return;
    auto& style = _toastPanel->Style();
    style.SetTransitionProperty({"left", "opacity", "scale"});
    // Durations and easings pair with the properties by position: scale takes 0.3 * 0.7 = 0.21 s,
    // the other two 0.3 s.
    style.SetTransitionDuration({TRANSITION_DURATION, TRANSITION_DURATION, TRANSITION_DURATION * 0.7f});
    style.SetTransitionTimingFunction({Easing::EaseOutBack, Easing::EaseInOut, Easing::EaseOutBack});
}

void ToastView::SetInitialState() {
    if (!_toastPanel) return;
    auto& style = _toastPanel->Style();
    style.SetPosition(engine::ui::Position::Relative);
    style.SetLeft(Length::Px(_offScreenPosition));
    style.SetOpacity(0);
    style.SetScale({0.8f, 0.8f, 1});
}

void ToastView::ShowToast(const std::string& text) {
    // Without this an older timer would cut the new toast short: toasts at 0 s and 1.5 s would
    // both go at 2 s instead of 3.5 s.
    if (_hideSchedule) {
        _hideSchedule.Pause();
        _hideSchedule = {};
    }
    Manager::SoundManager::Instance().PlaySFX(Sound::SFXTpye::ClickButtonLong);
    if (_toastText) _toastText->SetText(text);
    if (!_toastPanel) return;
    auto& style = _toastPanel->Style();
    style.SetOpacity(1);
    style.SetLeft(Length::Px(_onScreenPosition));
    style.SetScale({1.05f, 1.05f, 1});
    // The callback holds its own panel reference and not the view, so it needs nothing from `this`
    // when it runs.
    auto panel = _toastPanel;
    // The settle step is not cancelled by a later toast.
    _toastPanel->Schedule().Execute([panel] {
        if (panel) panel->Style().SetScale({1, 1, 1});
    }).StartingIn(150);
    _hideSchedule = _toastPanel->Schedule().Execute([this] { HideToast(); });
    _hideSchedule.StartingIn(static_cast<long>(TOAST_DISPLAY_TIME * 1000));
}

void ToastView::HideToast() {
    _hideSchedule = {};
    if (!_toastPanel) return;
    auto& style = _toastPanel->Style();
    style.SetOpacity(0);
    style.SetLeft(Length::Px(_offScreenPosition));
    style.SetScale({0.9f, 0.9f, 1});
}

// The pending hide captures `this`, so it is paused here before the view can go away.
void ToastView::Dispose() {
    UIView::Dispose();
    _toastNotice.End();
    if (_hideSchedule) _hideSchedule.Pause();
}

}  // namespace Parvell::UI
