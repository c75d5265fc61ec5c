#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// The shop: a package tab (three packages) and a product tab (six currency packs, a daily
// advert heart and three fixed-rate exchanges). Always opens on the package tab; every success
// toasts "PURCHASE_COMPLETE" and redraws the tab shown. Created on the modal document's child
// "shopModal": UIView::Create<ShopModal>(modalRoot->Q("shopModal")).
class ShopModal : public UIView {
public:
    enum class TabType : std::int32_t { Package = 0, Product = 1 };

    static constexpr const char* LAST_AD_HEART_CLAIM_DATE_KEY = "last_ad_heart_claim_date";
    static constexpr const char* TAB_ENABLE_CLASS = "tab-enable";
    static constexpr const char* TAB_DISABLE_CLASS = "tab-disable";
    static constexpr std::int32_t COIN_ID = 101;
    static constexpr std::int32_t RUBY_ID = 102;
    static constexpr std::int32_t HEART_ID = 103;
    static constexpr std::int64_t AD_HEART_REWARD = 10;

    ~ShopModal() override;

    // The package tab, whatever was shown when the shop was closed.
    void Show() override;
    void Dispose() override;

    void SetLocalization();
    void SetTab(TabType tabType);
    TabType CurrentTab() const { return _tabType; }
    void OnClickPackageTabButton(engine::ui::ClickEvent& evt);
    void OnClickProductTabButton(engine::ui::ClickEvent& evt);

    // Each hands its product to the game manager's product grant.
    void OnClickCoin8000Button(engine::ui::ClickEvent& evt);
    void OnClickCoin30000Button(engine::ui::ClickEvent& evt);
    void OnClickCoin100000Button(engine::ui::ClickEvent& evt);
    void OnClickRuby2500Button(engine::ui::ClickEvent& evt);
    void OnClickRuby13000Button(engine::ui::ClickEvent& evt);
    void OnClickRuby40000Button(engine::ui::ClickEvent& evt);
    void OnClickPackageAButton(engine::ui::ClickEvent& evt);
    void OnClickPackageBButton(engine::ui::ClickEvent& evt);
    void OnClickPackageCButton(engine::ui::ClickEvent& evt);

    // The daily advert heart: once per local calendar day.
    void OnClickAdButton(engine::ui::ClickEvent& evt);
    // True when the stored claim date is today's local date; an empty or unreadable date is
    // no claim.
    static bool HasClaimedAdHeartToday();
    void ShowAdSuccess();

    // 10,000 rubies -> 100 hearts; 10 hearts -> 500 rubies; 300 rubies -> 1,000 coins.
    void OnClickHeart100ChangeButton(engine::ui::ClickEvent& evt);
    void OnClickRuby500ChangeButton(engine::ui::ClickEvent& evt);
    void OnClickCoin1000ChangeButton(engine::ui::ClickEvent& evt);

    // Toast "PURCHASE_COMPLETE", then the current tab again.
    void SuccessToast();

    // A "yyyy-MM-dd" date (a time after it is ignored) read strictly; false when unreadable.
    static bool TryReadDate(const std::string& text, std::string& date);

protected:
    friend class UIView;
    explicit ShopModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    using ButtonRef = engine::ui::ElementRef<engine::ui::Button>;
    using LabelRef = engine::ui::ElementRef<engine::ui::Label>;

    void Exchange(std::int32_t payId, std::int64_t payAmount, std::int32_t receiveId, std::int64_t receiveAmount,
                  const char* refusalKey);
    void Register(const ButtonRef& button, void (ShopModal::*handler)(engine::ui::ClickEvent&));

    TabType _tabType = TabType::Package;

    ButtonRef _closeButton;
    LabelRef _title;
    ButtonRef _packageTabButton, _productTabButton;
    engine::ui::ElementRef<engine::ui::Element> _packagePanel, _productPanel;

    ButtonRef _packageAButton, _packageBButton, _packageCButton;
    LabelRef _packageATitle, _packageBTitle, _packageCTitle;
    LabelRef _packageBDetail, _packageBDetail2, _packageCDetail, _packageCDetail2;

    ButtonRef _coin8000Button, _coin30000Button, _coin100000Button;
    ButtonRef _ruby2500Button, _ruby13000Button, _ruby40000Button;
    LabelRef _coin8000Label, _coin30000Label, _coin100000Label;
    LabelRef _ruby2500Label, _ruby13000Label, _ruby40000Label;

    ButtonRef _adButton;
    LabelRef _adLabel;

    ButtonRef _heart100ChangeButton, _ruby500ChangeButton, _coin1000ChangeButton;
    LabelRef _heart100ChangeLabel, _ruby500ChangeLabel, _coin1000ChangeLabel;

    // Registered click callbacks, until Dispose or the end of the modal.
    std::vector<engine::Subscription> _clicks;
    // The product grant's success callback, for the life of the modal.
    engine::Subscription _purchaseSuccess;
};

}  // namespace Parvell::UI
