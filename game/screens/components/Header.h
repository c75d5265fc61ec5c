#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/base/Subscription.h"

#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// The currency strip of the main and mini-game views: the three balances, kept current from
// the balance notices on the event bus. Each header follows the balances on its own, until it
// is disposed or destroyed.
class Header : public UIView {
public:
    // Observer of the three balance keys; `data` is the new balance (std::int64_t).
    void OnNotify(const std::string& key, const std::any& data);
    // Unsubscribes from the three keys (destroying the header does too).
    void Dispose() override;

    engine::ui::ElementRef<engine::ui::Label> CoinLabel() const { return _coinAmountLabel; }
    engine::ui::ElementRef<engine::ui::Label> RubyLabel() const { return _rubyAmountLabel; }
    engine::ui::ElementRef<engine::ui::Label> HeartLabel() const { return _heartAmountLabel; }

protected:
    friend class UIView;
    using UIView::UIView;
    void SetVisualElements() override;

private:
    engine::ui::ElementRef<engine::ui::Label> _coinAmountLabel;
    engine::ui::ElementRef<engine::ui::Label> _rubyAmountLabel;
    engine::ui::ElementRef<engine::ui::Label> _heartAmountLabel;
    std::string _coinKey;
    std::string _rubyKey;
    std::string _heartKey;
    // Declared last: the subscriptions end before the labels go.
    std::vector<engine::Subscription> _balanceNotices;
};

}  // namespace Parvell::UI
