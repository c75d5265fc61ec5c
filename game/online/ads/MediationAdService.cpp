#include "game/online/ads/MediationAdService.h"

#include "engine/base/Log.h"
#include "engine/settings/SettingsStore.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/online/ads/AdAccountLink.h"

namespace Parvell::Core::Ads {

using engine::ads::MediationAdNetwork;

MediationAdService::MediationAdService(engine::Ref<engine::Component> owner)
    : _placementId(engine::Settings::GetString(PLACEMENT_ID_KEY, DEFAULT_PLACEMENT_ID)), _owner(std::move(owner)) {}

IAdService& MediationAdService::Init(bool) {
    // The network's start-up answer may come after the service has gone.
    MediationAdNetwork::Get().Initialize(engine::WhileAlive(*this, [this] { OnInitializationComplete(); }));
    return *this;
}

void MediationAdService::OnInitializationComplete() {
    const auto userId = AdAccountLink::CurrentUserId();
    if (!userId) {
        // Adverts start after sign-in; should that ever fail, the adverts go on untagged.
        engine::Log::Warning("[MediationAdService] no signed-in user: the reward video is created without a user id");
    } else {
        engine::Log::Info("<color=yellow>[MediationAdService] initialised, user id: " + *userId + "</color>");
        MediationAdNetwork::Get().SetUserId(*userId);
    }
    CreateRewardVideoAd();
}

void MediationAdService::CreateRewardVideoAd() {
    if (_rewardVideoAd) {
        engine::Log::Warning("Already have a Reward video ad.");
        return;
    }
    // The ad is owned here, so its events never outlive the service.
    _rewardVideoAd = MediationAdNetwork::Get().CreateRewardVideoAd(_placementId);
    _rewardVideoAd->Loaded.Add([this] { OnLoaded(); });
    _rewardVideoAd->LoadFailed.Add([this](const engine::ads::MediationError& error) { OnLoadFailed(error); });
    _rewardVideoAd->Completed.Add([this](int amount, bool completed) { OnCompleted(amount, completed); });
    // Guarded by the service: the loop may outlive it.
    _loadRoutine =
        CoroutineHandler::Run([this] { return LoadAd(); }, LOAD_ROUTINE_NAME, true, _owner, engine::MakeRef(this));
}

engine::Routine MediationAdService::LoadAd() {
    while (true) {
        if (_adState == AdState::None) {
            _adState = AdState::Loading;
            _rewardVideoAd->Load();
        }
        if (_adState == AdState::Failed) {
            co_yield CoroutineHandler::ForSeconds(5);
            _adState = AdState::None;
        } else {
            co_yield CoroutineHandler::ForSeconds(3);
        }
    }
}

void MediationAdService::OnLoaded() { _adState = AdState::Loaded; }

void MediationAdService::OnLoadFailed(const engine::ads::MediationError& error) {
    const std::string text = error.ToString();
    engine::Log::Error("Reward video ad load failed: " + text);
    _adState = AdState::Failed;
    AdAccountLink::LogAdFailure(text);
}

void MediationAdService::ShowAd(std::function<void()> onAdSuccess) {
    _onAdSuccess = std::move(onAdSuccess);
    if (_rewardVideoAd && _rewardVideoAd->IsLoaded()) {
        _rewardVideoAd->Show();
    } else {
        // Nothing to show after all: the loop loads a new advert 5 s from now.
        _adState = AdState::Failed;
    }
}

void MediationAdService::OnCompleted(int, bool isCompleted) {
    if (isCompleted && _onAdSuccess) _onAdSuccess();
    _adState = AdState::None;
}

void MediationAdService::StopLoadingAds() { CoroutineHandler::StopCoroutine(_loadRoutine, _owner); }

}  // namespace Parvell::Core::Ads
