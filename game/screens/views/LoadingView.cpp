#include "game/screens/views/LoadingView.h"

#include "game/core/UIEvents.h"

namespace Parvell::UI {

using Event::UIEvents;

void LoadingView::SetVisualElements() {
    _loading = m_TopElement->Q("loading");
    _subscriptions.push_back(UIEvents::ShowLoading.Add([this] { Show(); }));
    _subscriptions.push_back(UIEvents::HideLoading.Add([this] { Hide(); }));
}

void LoadingView::Show() {
    UIView::Show();
    if (!_loading) return;
    _loading->AddClass(LOADING_ICON_CLASS);
    // The class turns the icon once; each further turn moves the target a full turn on, so the
    // sheet's linear transition keeps it spinning.
    if (_turning) _turning.Pause();
    _turning = _loading->Schedule()
                   .Execute([loading = _loading] {
                       if (!loading) return;
                       const auto* angle = loading->Style().Find(engine::ui::PropertyId::Rotate);
                       const float next = (angle ? std::get<float>(*angle) : 360.0f) + 360.0f;
                       loading->Style().Set(engine::ui::PropertyId::Rotate, next);
                   })
                   .StartingIn(TURN_MS)
                   .Every(TURN_MS);
}

void LoadingView::Hide() {
    UIView::Hide();
    // The base hides the view during construction, before the element is looked up.
    if (_turning) _turning.Pause();
    if (!_loading) return;
    _loading->Style().Reset(engine::ui::PropertyId::Rotate);
    _loading->RemoveClass(LOADING_ICON_CLASS);
}

void LoadingView::Dispose() {
    if (_turning) _turning.Pause();
    UIView::Dispose();
    _subscriptions.clear();
}

}  // namespace Parvell::UI
