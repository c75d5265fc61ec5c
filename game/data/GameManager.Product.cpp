// Shop product grants of GameManager: each product credits its goods half a second after the
// press, then the loading overlay goes, the screens hear of it and the progress is saved.
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/GameManager.h"
#include "game/minigame/HorseRushManager.h"

namespace Parvell::Manager {

namespace {

struct Product {
    std::vector<std::pair<std::int32_t, std::int64_t>> credits;  // goods id and amount, in order
    bool refreshesMissionFeverCount = false;
};

const std::map<std::string, Product>& Products() {
    static const std::map<std::string, Product> products = {
        {"coin_8000", {{{101, 8000}}}},
        {"coin_30000", {{{101, 30000}}}},
        {"coin_100000", {{{101, 100000}}}},
        {"ruby_2500", {{{102, 2500}}}},
        {"ruby_13000", {{{102, 13000}}}},
        {"ruby_40000", {{{102, 40000}}}},
        {"package_a", {{{101, 5000}, {102, 1000}, {103, 10}}}},
        {"package_b", {{{103, 30}}}},
        {"package_c", {{{103, 10}}, true}},
    };
    return products;
}

}  // namespace

void GameManager::RewardPurchasedProduct(const std::string& productId) {
    // Its own routine on this manager, not a registered one: a second press within the wait
    // must not cut the grant that is waiting.
    StartRoutine(GrantProduct(productId));
}

engine::Subscription GameManager::SubscribePurchaseSuccessForUI(std::function<void()> onPurchaseSuccessForUI) {
    if (!onPurchaseSuccessForUI) return {};
    return _onPurchaseSuccessForUI.Add(std::move(onPurchaseSuccessForUI));
}

engine::Routine GameManager::GrantProduct(std::string productId) {
    co_yield Core::CoroutineHandler::ForSeconds(0.5f);
    const auto product = Products().find(productId);
    if (product == Products().end()) {
        // Nothing was credited: no success to report and nothing new to save.
        engine::Log::Error("Unknown product ID: " + productId);
        UI::Event::UIEvents::HideLoading.Invoke();
        co_return;
    }
    auto& currency = CurrencyManager::Instance();
    for (const auto& [goodsId, amount] : product->second.credits) currency.AddGoods(goodsId, amount);
    if (product->second.refreshesMissionFeverCount) HorseRushManager::Instance().SetMissionFeverCount();

    UI::Event::UIEvents::HideLoading.Invoke();
    _onPurchaseSuccessForUI.Invoke();  // on a snapshot: a handler may add another
    Save();
}

}  // namespace Parvell::Manager
