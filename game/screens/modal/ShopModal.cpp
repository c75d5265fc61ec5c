/*
 * Runs the shop: it finds the controls, writes their localised texts and turns clicks into product
 * grants, an advert reward or currency exchanges. Product clicks only start a grant, whose success
 * comes back through the subscription made in SetVisualElements, while the advert reward and the
 * exchanges change the currencies here and save the game themselves. These routes end in
 * SuccessToast, which redraws the tab held in _tabType. RegisterButtonCallbacks has to run after
 * SetVisualElements, because it skips buttons that have not been found.
 */
#include "game/screens/modal/ShopModal.h"

#include <cctype>

#include "engine/core/Clock.h"
#include "engine/settings/SettingsStore.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/GameManager.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/ads/AdManager.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Event::UIEvents;
using Manager::CurrencyManager;
using Manager::GameManager;
using Util::Local;
namespace VE = ViewElements;

namespace {
constexpr const char* kOwner = "ShopModal";
}

ShopModal::~ShopModal() = default;

void ShopModal::SetVisualElements() {
    // These two helpers tie each member to an element name; a name changed in the modal document
    // has to be changed here as well.
    auto button = [this](const char* name) { return VE::Find<engine::ui::Button>(m_TopElement, name, kOwner); };
    auto label = [this](const char* name) { return VE::Find<engine::ui::Label>(m_TopElement, name, kOwner); };

    _closeButton = button("closeButton");
    _title = label("title");
    _packageTabButton = button("packageTabButton");
    _productTabButton = button("productTabButton");
    _packagePanel = VE::Find(m_TopElement, "packagePanel", kOwner);
    _productPanel = VE::Find(m_TopElement, "productPanel", kOwner);

    _packageAButton = button("packageAButton");
    _packageBButton = button("packageBButton");
    _packageCButton = button("packageCButton");
    _packageATitle = label("packageATitle");
    _packageBTitle = label("packageBTitle");
    _packageCTitle = label("packageCTitle");
    _packageBDetail = label("packageBDetail");
    _packageBDetail2 = label("packageBDetail2");
    _packageCDetail = label("packageCDetail");
    _packageCDetail2 = label("packageCDetail2");

    _coin8000Button = button("coin8000Button");
    _coin30000Button = button("coin30000Button");
    _coin100000Button = button("coin100000Button");
    _ruby2500Button = button("ruby2500Button");
    _ruby13000Button = button("ruby13000Button");
    _ruby40000Button = button("ruby40000Button");
    _coin8000Label = label("coin8000Label");
    _coin30000Label = label("coin30000Label");
    _coin100000Label = label("coin100000Label");
    _ruby2500Label = label("ruby2500Label");
    _ruby13000Label = label("ruby13000Label");
    _ruby40000Label = label("ruby40000Label");

    _adButton = button("adButton");
    _adLabel = label("adLabel");

    _heart100ChangeButton = button("heart100ChangeButton");
    _ruby500ChangeButton = button("ruby500ChangeButton");
    _coin1000ChangeButton = button("coin1000ChangeButton");
    _heart100ChangeLabel = label("heart100ChangeLabel");
    _ruby500ChangeLabel = label("ruby500ChangeLabel");
    _coin1000ChangeLabel = label("coin1000ChangeLabel");

    // Product grants report success through this callback, not through the click handlers, so a
    // grant that completes later still toasts and redraws.
    _purchaseSuccess = GameManager::Instance().SubscribePurchaseSuccessForUI([this] { SuccessToast(); });
    SetLocalization();
}

// Writes the texts that do not depend on the chosen tab. The prices on the three exchange buttons
// are written by SetTab instead.
void ShopModal::SetLocalization() {
    VE::SetText(_title, Local::GetLocalizedUIString("SHOP"));
    VE::SetText(_packageTabButton, Local::GetLocalizedUIString("PACKAGE"));
    VE::SetText(_productTabButton, Local::GetLocalizedUIString("PRODUCT"));
    VE::SetText(_packageATitle, Local::GetLocalizedUIString("ALL_IN_ONE_PACK"));
    VE::SetText(_packageBTitle, Local::GetLocalizedUIString("LOVE_PACKAGE"));
    VE::SetText(_packageCTitle, Local::GetLocalizedUIString("FEVER_PACKAGE"));
    VE::SetText(_packageBDetail, Local::GetLocalizedUIString("MINI_GAME"));
    VE::SetText(_packageBDetail2, Local::GetLocalizedUIString("REWARD_DOUBLE"));
    VE::SetText(_packageCDetail, Local::GetLocalizedUIString("FEVER_CONDITION_REDUCED"));
    VE::SetText(_packageCDetail2, Local::GetLocalizedUIString("FEVER_MISSION_EASY_3"));
    // The amounts are given as texts, with their grouping written out.
    VE::SetText(_coin8000Label, Local::GetLocalizedUIString("COIN_COUNT", {"8,000"}));
    VE::SetText(_coin30000Label, Local::GetLocalizedUIString("COIN_COUNT", {"30,000"}));
    VE::SetText(_coin100000Label, Local::GetLocalizedUIString("COIN_COUNT", {"100,000"}));
    VE::SetText(_ruby2500Label, Local::GetLocalizedUIString("DIA_COUNT", {"2,500"}));
    VE::SetText(_ruby13000Label, Local::GetLocalizedUIString("DIA_COUNT", {"13,000"}));
    VE::SetText(_ruby40000Label, Local::GetLocalizedUIString("DIA_COUNT", {"40,000"}));
    // This text is separate from AD_HEART_REWARD, which sets the hearts really added; a change to
    // one needs the same change to the other.
    VE::SetText(_adLabel, Local::GetLocalizedUIString("HEART_COUNT", {"10"}));
    // These three labels show what each exchange gives. The amounts repeat the receiveAmount
    // values passed to Exchange by the click handlers and have to stay equal to them.
    VE::SetText(_heart100ChangeLabel, Local::GetLocalizedUIString("HEART_COUNT", {"100"}));
    VE::SetText(_ruby500ChangeLabel, Local::GetLocalizedUIString("DIA_COUNT", {"500"}));
    VE::SetText(_coin1000ChangeLabel, Local::GetLocalizedUIString("COIN_COUNT", {"1,000"}));
}

// Binds a member function to a button and keeps the subscription in _clicks. An empty button
// reference is skipped, so a control absent from the document costs only its own action.
void ShopModal::Register(const ButtonRef& button, void (ShopModal::*handler)(engine::ui::ClickEvent&)) {
    if (button) _clicks.push_back(VE::RegisterClick(button, [this, handler](engine::ui::ClickEvent& evt) { (this->*handler)(evt); }));
}

void ShopModal::RegisterButtonCallbacks() {
    // Registered directly because its handler is a UIEvents function and not a ShopModal method,
    // which is what Register expects.
    if (_closeButton)
        _clicks.push_back(VE::RegisterClick(_closeButton, [](engine::ui::ClickEvent& evt) { UIEvents::OnClickCloseAllModals(evt); }));
    Register(_packageTabButton, &ShopModal::OnClickPackageTabButton);
    Register(_productTabButton, &ShopModal::OnClickProductTabButton);
    Register(_coin8000Button, &ShopModal::OnClickCoin8000Button);
    Register(_coin30000Button, &ShopModal::OnClickCoin30000Button);
    Register(_coin100000Button, &ShopModal::OnClickCoin100000Button);
    Register(_ruby2500Button, &ShopModal::OnClickRuby2500Button);
    Register(_ruby13000Button, &ShopModal::OnClickRuby13000Button);
    Register(_ruby40000Button, &ShopModal::OnClickRuby40000Button);
    Register(_packageAButton, &ShopModal::OnClickPackageAButton);
    Register(_packageBButton, &ShopModal::OnClickPackageBButton);
    Register(_packageCButton, &ShopModal::OnClickPackageCButton);
    Register(_adButton, &ShopModal::OnClickAdButton);
    Register(_heart100ChangeButton, &ShopModal::OnClickHeart100ChangeButton);
    Register(_ruby500ChangeButton, &ShopModal::OnClickRuby500ChangeButton);
    Register(_coin1000ChangeButton, &ShopModal::OnClickCoin1000ChangeButton);
}

void ShopModal::Show() {
    UIView::Show();
    SetTab(TabType::Package);
}

// Remembers the tab, shows its panel and hides the other one. SuccessToast relies on the
// remembered value to redraw without moving the player to another tab.
void ShopModal::SetTab(TabType tabType) {
    _tabType = tabType;
    const bool package = tabType == TabType::Package;
    VE::SetDisplay(_packagePanel, package);
    VE::SetDisplay(_productPanel, !package);
    const ButtonRef& chosen = package ? _packageTabButton : _productTabButton;
    const ButtonRef& other = package ? _productTabButton : _packageTabButton;
    // Each button gains one class and loses the opposite one, so repeated calls for the same tab
    // never leave a button with both styles.
    if (chosen) {
        chosen->AddClass(TAB_ENABLE_CLASS);
        chosen->RemoveClass(TAB_DISABLE_CLASS);
    }
    if (other) {
        other->AddClass(TAB_DISABLE_CLASS);
        other->RemoveClass(TAB_ENABLE_CLASS);
    }
    // These are the prices of the exchanges: 10,000 rubies, 10 hearts and 300 rubies. They repeat
    // the payAmount values in the click handlers, so a new rate has to be entered in both places.
    VE::SetText(VE::FirstLabel(_heart100ChangeButton), Local::GetLocalizedUIString("COUNT_GENERIC", {"10,000"}));
    VE::SetText(VE::FirstLabel(_ruby500ChangeButton), Local::GetLocalizedUIString("COUNT_GENERIC", {10}));
    VE::SetText(VE::FirstLabel(_coin1000ChangeButton), Local::GetLocalizedUIString("COUNT_GENERIC", {300}));
}

void ShopModal::OnClickPackageTabButton(engine::ui::ClickEvent&) { SetTab(TabType::Package); }
void ShopModal::OnClickProductTabButton(engine::ui::ClickEvent&) { SetTab(TabType::Product); }

// The strings are product IDs that RewardPurchasedProduct has to recognise. None of these handlers
// toasts; that is left to the success subscription.
void ShopModal::OnClickCoin8000Button(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("coin_8000"); }
void ShopModal::OnClickCoin30000Button(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("coin_30000"); }
void ShopModal::OnClickCoin100000Button(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("coin_100000"); }
void ShopModal::OnClickRuby2500Button(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("ruby_2500"); }
void ShopModal::OnClickRuby13000Button(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("ruby_13000"); }
void ShopModal::OnClickRuby40000Button(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("ruby_40000"); }
void ShopModal::OnClickPackageAButton(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("package_a"); }
void ShopModal::OnClickPackageBButton(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("package_b"); }
void ShopModal::OnClickPackageCButton(engine::ui::ClickEvent&) { GameManager::Instance().RewardPurchasedProduct("package_c"); }

// The daily limit is checked before the advert starts, so a player who has already claimed today
// sees a toast and no advert.
void ShopModal::OnClickAdButton(engine::ui::ClickEvent&) {
    if (HasClaimedAdHeartToday()) {
        UIEvents::OnShowToast(Local::GetLocalizedUIString("ONCE_PER_DAY"));
        return;
    }
    // The hearts are given in the callback and not on the click. WhileAlive ties the callback to
    // this modal, since it uses this and may be called after the click has returned.
    Core::Ads::AdManager::Instance().ShowAd(Core::Ads::AdFeatureType::FreeHeart,
                                            engine::WhileAlive(*this, [this] { ShowAdSuccess(); }));
}

// Writes date only on success, so the caller's string is unchanged when false is returned.
// "2024-05-01T09:30" gives "2024-05-01".
bool ShopModal::TryReadDate(const std::string& text, std::string& date) {
    // yyyy-MM-dd with a real month and day; what follows (a time of day) is ignored.
    if (text.size() < 10) return false;
    for (std::size_t i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        // Positions 4 and 7 must be dashes and the other eight digits. The cast is needed because
        // isdigit is undefined for negative char values.
        if (dash ? text[i] != '-' : !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    // An eleventh character must separate a time from the date, so "2024-05-011" is refused; the
    // text after the separator is not checked.
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return false;
    // The loop above has proved these parts to be digits, so stoi cannot throw here.
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    // February is given 29 days here, and the leap-year test below removes that day where needed:
    // 2023-02-29 passes the table and then fails, while 2024-02-29 is accepted.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range is tested first, which keeps kDays[month - 1] within the array.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    // Century years are leap years only when divisible by 400, so 2000 has a 29 February and 1900
    // does not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return false;
    date = text.substr(0, 10);
    return true;
}

bool ShopModal::HasClaimedAdHeartToday() {
    const std::string stored = engine::Settings::GetString(LAST_AD_HEART_CLAIM_DATE_KEY, "");
    std::string date;
    if (stored.empty() || !TryReadDate(stored, date)) return false;
    // Both sides are yyyy-MM-dd texts in local time, so plain equality is enough. An earlier or a
    // later stored date does not count as today's claim.
    return date == engine::Clock::LocalDate(engine::Clock::UtcNowMs());
}

// Adds the hearts, then stores the claim date and saves the settings at once, before the toast,
// the analytics entry and the game save. Without the stored date HasClaimedAdHeartToday would
// allow another advert the same day.
void ShopModal::ShowAdSuccess() {
    CurrencyManager::Instance().AddGoods(HEART_ID, AD_HEART_REWARD);
    // The date is taken when the callback runs, not when the button was clicked; an advert started
    // before midnight and finished after it counts for the new day.
    engine::Settings::SetString(LAST_AD_HEART_CLAIM_DATE_KEY, engine::Clock::LocalDate(engine::Clock::UtcNowMs()));
    engine::Settings::Save();
    SuccessToast();
    Manager::AnalyticsManager::Instance().ADLog(Manager::AnalyticsLogType::AD_Success, "Heart_10");
    GameManager::Instance().Save();
}

// Takes the payment first and gives the goods only if SubGoods accepts it. On refusal it toasts
// the text for refusalKey, adds nothing and does not save.
void ShopModal::Exchange(std::int32_t payId, std::int64_t payAmount, std::int32_t receiveId, std::int64_t receiveAmount,
                         const char* refusalKey) {
    auto& currency = CurrencyManager::Instance();
    if (!currency.SubGoods(payId, payAmount)) {
        UIEvents::OnShowToast(Local::GetLocalizedUIString(refusalKey));
        return;
    }
    currency.AddGoods(receiveId, receiveAmount);
    SuccessToast();
    GameManager::Instance().Save();
}

// The payment comes first in the arguments: this call takes 10,000 rubies and gives 100 hearts.
// The refusal key names the currency paid, so it has to change along with payId.
void ShopModal::OnClickHeart100ChangeButton(engine::ui::ClickEvent&) { Exchange(RUBY_ID, 10000, HEART_ID, 100, "NOT_ENOUGH_DIA"); }
void ShopModal::OnClickRuby500ChangeButton(engine::ui::ClickEvent&) { Exchange(HEART_ID, 10, RUBY_ID, 500, "NOT_ENOUGH_HEART"); }
void ShopModal::OnClickCoin1000ChangeButton(engine::ui::ClickEvent&) { Exchange(RUBY_ID, 300, COIN_ID, 1000, "NOT_ENOUGH_DIA"); }

// Shared end of the product, advert and exchange routes. Passing _tabType back to SetTab keeps the
// player on the tab in view.
void ShopModal::SuccessToast() {
    UIEvents::ShowToast.Invoke(Local::GetLocalizedUIString("PURCHASE_COMPLETE"));
    SetTab(_tabType);
}

void ShopModal::Dispose() {
    UIView::Dispose();
    // Dropping the subscriptions ends the click callbacks, which capture this.
    _clicks.clear();
}

}  // namespace Parvell::UI
