#include "game/screens/views/LoadingView.h"

#include "game/core/UIEvents.h"

namespace Parvell::UI {

using Event::UIEvents;

void LoadingView::SetVisualElements() {
    _loading = m_TopElement->Q("loading");
    _subscriptions.push_back(UIEvents::ShowLoading.Subscribe([this] { Show(); }));
    _subscriptions.push_back(UIEvents::HideLoading.Subscribe([this] { Hide(); }));
}

void LoadingView::Show() {
    UIView::Show();
    if (_loading) _loading->AddClass(LOADING_ICON_CLASS);
}

void LoadingView::Hide() {
    UIView::Hide();
    // The base hides the view during construction, before the element is looked up.
    if (_loading) _loading->RemoveClass(LOADING_ICON_CLASS);
}

void LoadingView::Dispose() {
    UIView::Dispose();
    _subscriptions.clear();
}

}  // namespace Parvell::UI
