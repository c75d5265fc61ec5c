/*
 * Drives one rewarded ad unit through a state that the load loop and the network's callbacks
 * share. Init starts the network, whose success answer starts LoadAd; that loop requests an advert
 * when it finds the state None. OnAdLoaded makes the service ready, ShowAd plays the advert, and
 * OnShowComplete or OnShowFailure sets None again, so the loop fetches the next one.
 */
#include "game/online/ads/VideoAdService.h"

#include "engine/ads/VideoAdNetwork.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/settings/SettingsStore.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"

namespace Parvell::Core::Ads {

using engine::ads::VideoAdNetwork;
using Parvell::UI::Event::UIEvents;
using Parvell::Util::Local;

VideoAdService::VideoAdService(engine::Ref<engine::Component> owner)
    : _androidGameId(engine::Settings::GetString(GAME_ID_KEY, DEFAULT_GAME_ID)), _owner(std::move(owner)) {}

IAdService& VideoAdService::Init(bool IsRemoveAd) {
    InitializeAds(IsRemoveAd);
    return *this;
}

void VideoAdService::InitializeAds(bool isRemoveAd) {
    auto& network = VideoAdNetwork::Get();
    // Passing this object as the listener is what leads to OnInitializationComplete and so to the
    // load loop. With adverts removed or the platform unsupported, the state stays None and the
    // service is never ready.
    if (!isRemoveAd && !network.IsInitialized() && network.IsSupported()) {
        network.Initialize(_androidGameId, _testMode, *this);
    }
}

void VideoAdService::OnInitializationComplete() {
    // The loop may outlive the service (its owner ends it only at the owner's own end): it is
    // guarded by the service itself.
    _loadRoutine =
        CoroutineHandler::Run([this] { return LoadAd(); }, LOAD_ROUTINE_NAME, true, _owner, engine::MakeRef(this));
}

// No loop is started here, so the state stays None and AdManager goes on to the next service in
// its list.
void VideoAdService::OnInitializationFailed(engine::ads::VideoInitError error, const std::string& message) {
    engine::Log::Info(std::string("Video network initialisation failed: ") + engine::ads::Name(error) + " - " + message);
}

engine::Routine VideoAdService::LoadAd() {
    while (true) {
        if (_adState == AdState::None) {
            _adState = AdState::Loading;
            VideoAdNetwork::Get().Load(_adUnitId, *this);
        }
        // Checked apart from the block above, so a failure reported during Load itself is seen in
        // the same pass. A later one is noticed at the next 3 s look and then waits 5 s, so the
        // retry can come about 8 s after it.
        if (_adState == AdState::Failed) {
            co_yield CoroutineHandler::ForSeconds(5);
            _adState = AdState::None;
        } else {
            co_yield CoroutineHandler::ForSeconds(3);
        }
    }
}

void VideoAdService::OnAdLoaded(const std::string& adUnitId) {
    if (adUnitId == _adUnitId) _adState = AdState::Loaded;
}

void VideoAdService::OnAdFailedToLoad(const std::string& adUnitId, engine::ads::VideoLoadError error,
                                      const std::string& message) {
    engine::Log::Info("Video network: failed to load ad unit " + adUnitId + ": " + engine::ads::Name(error) + " - " +
                      message);
    _adState = AdState::Failed;
}

void VideoAdService::ShowAd(std::function<void()> onAdSuccess) {
    _onAdSuccess = std::move(onAdSuccess);
    if (_adState == AdState::Loaded) {
        // The state stays Loaded while the advert plays; the network's answer ends it.
        VideoAdNetwork::Get().Show(_adUnitId, *this);
    } else {
        engine::Log::Info("[VideoNetwork] 광고가 아직 로드되지 않았습니다.");
    }
}

void VideoAdService::OnShowComplete(const std::string& adUnitId, engine::ads::VideoShowCompletion completion) {
    if (adUnitId == _adUnitId && completion == engine::ads::VideoShowCompletion::Completed) {
        if (_onAdSuccess) _onAdSuccess();
    } else {
        UIEvents::OnShowToast(Local::GetLocalizedUIString("INVALID_AD_VIEW"));
    }
    // Set for an unpaid view too, so the loop loads a new advert at its next look, about 3 s later
    // at most.
    _adState = AdState::None;
}

void VideoAdService::OnShowFailure(const std::string& adUnitId, engine::ads::VideoShowError error,
                                   const std::string& message) {
    // None rather than Failed spares the loop its 5 s pause; the stored reward is not run.
    _adState = AdState::None;
    UIEvents::OnShowToast(Local::GetLocalizedUIString("NO_AD_AVAILABLE"));
    engine::Log::Info("Video network: failed to show ad unit " + adUnitId + ": " + engine::ads::Name(error) + " - " +
                      message);
}

void VideoAdService::OnShowStart(const std::string&) {}

void VideoAdService::OnShowClick(const std::string&) {}

void VideoAdService::StopLoadingAds() { CoroutineHandler::StopCoroutine(_loadRoutine, _owner); }

}  // namespace Parvell::Core::Ads
