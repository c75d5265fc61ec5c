#pragma once
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/ui/Scheduler.h"
#include "framework/ui/UIView.h"
#include "game/core/CallbackList.h"

namespace Parvell::UI {

// The busy overlay, shown and hidden through the hub (not counted: one hide ends any number of
// shows).
class LoadingView : public UIView {
public:
    static inline const char* LOADING_ICON_CLASS = "loading-icon";
    // One turn of the icon: the length of the sheet's rotate transition on "loading".
    static constexpr long TURN_MS = 1000;

    void Show() override;
    void Hide() override;
    void Dispose() override;

protected:
    friend class UIView;
    using UIView::UIView;
    void SetVisualElements() override;

private:
    engine::ui::ElementRef<engine::ui::Element> _loading;
    // Sets the next turn's angle once a turn, for as long as the overlay shows.
    engine::ui::ScheduledItem _turning;
    // The show and hide notices, until Dispose or the end of the view.
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Parvell::UI
