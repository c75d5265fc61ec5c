/*
 * Shows the coin, ruby and heart balances and keeps them current from the event bus.
 * SetVisualElements finds the labels, builds a key for each currency, writes the present balances
 * and then subscribes; from then on OnNotify compares the arriving key with the stored ones to
 * pick the label. Dispose ends the subscriptions.
 */
#include "game/screens/components/Header.h"

#include <cstdint>

#include "framework/log/Log.h"
#include "framework/manager/ObserverManager.h"
#include "framework/toolkit/Toolkit.h"
#include "game/data/CurrencyManager.h"

namespace Parvell::UI {

using Manager::EventBus;
using Manager::ObserverManager;

namespace {

constexpr std::int32_t COIN_ID = 101;
constexpr std::int32_t RUBY_ID = 102;
constexpr std::int32_t HEART_ID = 103;

// The handler is bound to a plain pointer, so its subscription must not outlive the header;
// _balanceNotices holds the subscriptions for that reason.
EventBus::NotifyEventHandler Handler(Header* header) { return EventBus::NotifyEventHandler::Bind<&Header::OnNotify>(header); }

void SetBalance(const engine::ui::ElementRef<engine::ui::Label>& label, std::int32_t id) {
    if (label) label->SetText(Util::Toolkit::FormatLongToString(Manager::CurrencyManager::Instance().GetGoods(id)));
}

}  // namespace

void Header::SetVisualElements() {
    _coinAmountLabel = m_TopElement->Q<engine::ui::Label>("coinAmountLabel");
    _rubyAmountLabel = m_TopElement->Q<engine::ui::Label>("rubyAmountLabel");
    _heartAmountLabel = m_TopElement->Q<engine::ui::Label>("heartAmountLabel");
    _coinKey = EventBus::GenerateItemTypeKey(Core::ItemType::Goods, COIN_ID);
    _rubyKey = EventBus::GenerateItemTypeKey(Core::ItemType::Goods, RUBY_ID);
    _heartKey = EventBus::GenerateItemTypeKey(Core::ItemType::Goods, HEART_ID);
    // Read directly, so the labels are filled before the first notice arrives.
    SetBalance(_coinAmountLabel, COIN_ID);
    SetBalance(_rubyAmountLabel, RUBY_ID);
    SetBalance(_heartAmountLabel, HEART_ID);
    auto& bus = ObserverManager::Instance();
    // The keys must be built by now, as they are both what is subscribed to and what OnNotify
    // compares with.
    for (const std::string* key : {&_coinKey, &_rubyKey, &_heartKey}) _balanceNotices.push_back(bus.Subscribe(*key, Handler(this)));
}

void Header::OnNotify(const std::string& key, const std::any& data) {
    std::int64_t balance = 0;
    // The pointer form of any_cast gives null for another type instead of throwing, and the
    // balance then shows as 0; even an std::int32_t does not match.
    if (const auto* value = std::any_cast<std::int64_t>(&data)) balance = *value;
    const std::string text = Util::Toolkit::FormatLongToString(balance);
    if (key == _coinKey) {
        if (_coinAmountLabel) _coinAmountLabel->SetText(text);
    } else if (key == _rubyKey) {
        if (_rubyAmountLabel) _rubyAmountLabel->SetText(text);
    } else if (key == _heartKey) {
        if (_heartAmountLabel) _heartAmountLabel->SetText(text);
    } else {
        Util::Log::Error("## Header OnNotify Unknown key " + key, Util::LogColor::Red);
    }
}

void Header::Dispose() {
    UIView::Dispose();
    for (auto& notice : _balanceNotices) notice.End();  // coin, ruby, heart
    _balanceNotices.clear();
}

}  // namespace Parvell::UI
