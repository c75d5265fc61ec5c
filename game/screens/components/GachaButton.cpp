/*
 * Turns the current gacha type and the choice of small draw or ten into what one button shows,
 * whether it can be pressed and what a press does. SetButton stores the draw count and the free
 * flag, and ExecuteGacha later draws with those stored values, so SetButton has to run before a
 * press and again when the gacha type changes. A press draws at once or, for the small coin and
 * ruby draws, from the advert's reward callback; each draw ends by refreshing the button.
 */
#include "game/screens/components/GachaButton.h"

#include <string>

#include "engine/base/Trackable.h"
#include "game/core/GameEnums.h"
#include "game/core/Local.h"
#include "game/data/DataManager.h"
#include "game/data/TuningValue.h"
#include "game/data/GameManager.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/ads/AdManager.h"
#include "game/screens/components/ScreenHelpers.h"

namespace Parvell::UI {

using Lumaro::Enum::GachaType;
using Manager::DataManager;
using Manager::GameManager;

namespace {

// What differs between the types. costKey names the tuning value for one draw; the small fields
// serve the small button, while the button for ten takes just the cost and maxIcon from here.
struct GachaSettings {
    const char* costKey;
    std::int32_t smallCount;
    bool smallFree;
    const char* smallIcon;
    const char* maxIcon;
};

GachaSettings SettingsOf(GachaType type) {
    switch (type) {
        case GachaType::Coin: return {"COIN_GACHA_COST", 3, true, "UI/Image/ItemIcon_Video", "UI/Image/Icon7"};
        case GachaType::Ruby: return {"RUBY_GACHA_COST", 1, true, "UI/Image/ItemIcon_Video", "UI/Image/Icon6"};
        case GachaType::Heart: break;
    }
    // Heart leaves the switch for this return, which also answers for a value outside the listed
    // types, so there is always a key to read.
    return {"HEART_GACHA_COST", 1, false, "UI/Image/Icon4", "UI/Image/Icon4"};
}

const char* GachaTypeName(GachaType type) {
    switch (type) {
        case GachaType::Coin: return "Coin";
        case GachaType::Ruby: return "Ruby";
        case GachaType::Heart: return "Heart";
    }
    return "Unknown";
}

}  // namespace

GachaButton::GachaButton(engine::ui::ElementRef<engine::ui::Button> button) : _button(std::move(button)) {
    // Without a button the other elements stay null, and the later methods check each one before
    // using it.
    if (!_button) return;
    _icon = _button->Q("icon");
    _amountLabel = _button->Q<engine::ui::Label>("amountLabel");
    _buttonTextLabel = _button->Q<engine::ui::Label>("textLabel");
}

void GachaButton::RegisterButtonCallbacks() {
    // A repeated call keeps the first subscription; after Dispose has ended it, the button can be
    // registered again.
    if (_button && !_click.Active()) _click = _button->OnClicked([this] { OnClick(); });
}

void GachaButton::Dispose() { _click.End(); }

void GachaButton::SetButton(bool isMaxType) {
    _isMaxType = isMaxType;
    const GachaType type = GameManager::Instance().CurrentGachaType();
    const GachaSettings settings = SettingsOf(type);
    const std::optional<std::int32_t> cost = Manager::ReadTuningAmount(settings.costKey);
    _gachaCount = settings.smallCount;
    _isFree = settings.smallFree;
    const char* icon = isMaxType ? settings.maxIcon : settings.smallIcon;
    // Ten draws are never free, whatever the type: a cost of 30 shows as 300.
    if (isMaxType) {
        _gachaCount = 10;
        _isFree = false;
    }
    if (_icon) Screens::SetBackgroundImage(*_icon, icon);
    if (_amountLabel) {
        // The product is worked out in 64 bits so a large cost never shows as a wrapped number;
        // a cost that cannot be read shows as a dash on a disabled button, never as 0.
        _amountLabel->SetText(_isFree ? std::string("AD")
                              : cost  ? std::to_string(static_cast<std::int64_t>(*cost) * _gachaCount)
                                      : std::string("-"));
    }
    if (_buttonTextLabel) _buttonTextLabel->SetText(Util::Local::GetLocalizedUIString("GACHA_COUNT", {_gachaCount}));
    std::int32_t costIndex = 0;
    std::int32_t requiredCost = 0;
    // A free draw needs no readable cost, so a missing tuning value disables just the paid draws;
    // CanGacha still has its say in both cases.
    const bool free = !isMaxType && type != GachaType::Heart;
    if (_button)
        _button->SetEnabled((free || cost) && GameManager::Instance().CanGacha(_gachaCount, free, costIndex, requiredCost));
}

void GachaButton::OnClick() {
    const GachaType type = GameManager::Instance().CurrentGachaType();
    if (_isMaxType || type == GachaType::Heart) {
        ExecuteGacha();
        return;
    }
    // Only the small coin and ruby draws get this far, so the two-way choice is enough.
    const auto feature = type == GachaType::Coin ? Core::Ads::AdFeatureType::FreeCoin : Core::Ads::AdFeatureType::FreeGem;
    Core::Ads::AdManager::Instance().ShowAd(feature, engine::WhileAlive(*this, [this] { ExecuteGacha(); }));
}

void GachaButton::ExecuteGacha() {
    GameManager::Instance().Gacha(_gachaCount, _isFree);
    // Checks again whether a draw may run, since this one may have used up what the next would
    // need.
    SetButton(_isMaxType);
    // Three coin draws give "Gacha_Coin_3".
    const std::string rewardType = std::string("Gacha_") + GachaTypeName(GameManager::Instance().CurrentGachaType()) + "_" +
                                   std::to_string(_gachaCount);
    Manager::AnalyticsManager::Instance().ADLog(Manager::AnalyticsLogType::AD_Success, rewardType);
}

}  // namespace Parvell::UI
