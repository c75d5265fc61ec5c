/*
 * Plays a pretend advert as a timed routine. ShowAd stores the reward and starts ShowDummyAd,
 * which moves the state from Loaded to Showing and, after the wait, back again.
 */
#include "game/online/ads/DummyAdService.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/UIEvents.h"

namespace Parvell::Core::Ads {

using Parvell::UI::Event::UIEvents;

void DummyAdService::DebugLog(const std::string& text) const {
    if (_isDebugLog) engine::Log::Info(text);
}

IAdService& DummyAdService::Init(bool) {
    DebugLog("<color=cyan>[DummyAd] 더미 광고 서비스 초기화 완료</color>");
    return *this;
}

void DummyAdService::ShowAd(std::function<void()> onAdSuccess) {
    _onAdSuccess = std::move(onAdSuccess);
    DebugLog("<color=cyan>[DummyAd] 더미 광고 표시됨</color>");
    // The service may go during the 2 s: the run ends with it.
    CoroutineHandler::Run([this] { return ShowDummyAd(); }, "ShowDummyAd", true, {}, engine::MakeRef(this));
}

engine::Routine DummyAdService::ShowDummyAd() {
    _adState = AdState::Showing;
    UIEvents::OnShowLoading();
    DebugLog("<color=cyan>[DummyAd] 더미 광고 재생 중...</color>");
    co_yield engine::WaitForSeconds{2.0f};  // a wait of its own, not the shared cached one
    DebugLog("<color=cyan>[DummyAd] 더미 광고 시청 완료, 보상 지급</color>");
    UIEvents::OnHideLoading();
    // The reward runs with the overlay already hidden but the state still Showing, so IsAdReady is
    // false if the callback asks for another advert.
    if (_onAdSuccess) _onAdSuccess();
    _adState = AdState::Loaded;
}

// There is no load loop to stop, so the state stays as it is.
void DummyAdService::StopLoadingAds() { DebugLog("<color=cyan>[DummyAd] 더미 광고 로딩 중단</color>"); }

}  // namespace Parvell::Core::Ads
