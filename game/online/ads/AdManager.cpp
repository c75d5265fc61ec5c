/*
 * Picks a ready service for a rewarded advert and holds a feature back until its cool-down has run
 * out. Start reads the stored view times and then runs Init, which builds the services from the
 * enabled types. ShowAd asks CanShowAd first, then hands the first ready service a reward wrapper;
 * when the service calls it, the caller's callback runs and OnAdSuccessCallback records and saves
 * the time. Loading, saving and both cool-down checks work on the same list of view times, kept in
 * whole UTC seconds.
 */
#include "game/online/ads/AdManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/OrderedJson.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/base/Log.h"
#include "engine/settings/SettingsStore.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/online/ads/DummyAdService.h"
#include "game/online/ads/MediationAdService.h"
#include "game/online/ads/VideoAdService.h"

namespace Parvell::Core::Ads {

using Parvell::UI::Event::UIEvents;
using Parvell::Util::Local;
using Json = engine::OrderedJson;  // members keep their order

// Seconds to wait after a rewarded view: FreeHeart's 43200 is 12 hours, and Default's 0 means no
// wait. A feature left out of this map would count as having no cool-down.
AdManager::AdManager()
    : _adDelays{
          {AdFeatureType::Default, 0.0f},     {AdFeatureType::PeekReward, 10.0f}, {AdFeatureType::FreeCoin, 60.0f},
          {AdFeatureType::FreeGem, 180.0f},   {AdFeatureType::FreeHeart, 43200.0f},
      } {}

std::vector<AdType> AdManager::MainSceneAdTypes() { return {AdType::VideoNetwork, AdType::Mediation, AdType::Dummy}; }

engine::Ref<AdManager> AdManager::CreateInScene(std::vector<AdType> enabledAdTypes) {
    auto manager = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    // A duplicate removes itself at the end of the frame; setting its list changes nothing.
    if (manager) manager->SetEnabledAdTypes(std::move(enabledAdTypes));
    return manager;
}

// Rounds down before 1970 as well, where plain division would round towards zero: -1 ms gives
// -(1000 / 1000) = -1, and -1001 ms gives -2.
std::int64_t AdManager::NowSeconds() {
    const std::int64_t ms = engine::Clock::UtcNowMs();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void AdManager::Start() {
    Singleton<AdManager>::Start();
    LoadLastAdShowTimes();
    CoroutineHandler::Run([this] { return Init(); }, "Init", true);
}

engine::Routine AdManager::Init() {
    std::vector<AdType> seen;
    for (AdType type : _enabledAdTypes) {
        // A type listed twice keeps its first place and gets one service.
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
        seen.push_back(type);
        std::unique_ptr<IAdService> service;
        switch (type) {
            case AdType::VideoNetwork: service = std::make_unique<VideoAdService>(Self<engine::Component>()); break;
            case AdType::Mediation: service = std::make_unique<MediationAdService>(Self<engine::Component>()); break;
            case AdType::Dummy: service = std::make_unique<DummyAdService>(); break;
            case AdType::OtherNetwork: break;
        }
        if (!service) continue;
        // A service may hand its own address to its network here; moving the unique_ptr into the
        // list afterwards leaves the object where it is.
        service->Init(IsRemoveAd());
        _adServices.push_back(std::move(service));
    }
    IsInitialized = true;
    co_return;
}

void AdManager::LoadLastAdShowTimes() {
    const std::string text = engine::Settings::GetString(LAST_AD_TIMES_KEY, "{}");
    _lastAdShowTimes.clear();

    // Anything but an object of names to 64-bit integers counts as "{}", so a broken value
    // never stops the adverts from starting.
    Json doc = Json::object();
    // Blank text skips the parser, so it gives an empty list without the warning below. A stored
    // JSON null ends the same way.
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank) {
        Json parsed = engine::ParseJsonInput<Json>(text, std::string("stored ") + LAST_AD_TIMES_KEY);
        bool valid = !parsed.is_discarded() && (parsed.is_null() || parsed.is_object());
        if (valid && parsed.is_object()) {
            for (const auto& [name, value] : parsed.items()) {
                // An unsigned value above the signed 64-bit maximum could not be read as int64
                // below, so it fails here. One bad value rejects the whole object, its good
                // entries included.
                const bool fits = value.is_number_integer() &&
                                  !(value.is_number_unsigned() &&
                                    value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
                if (!fits) valid = false;
            }
        }
        if (!valid) {
            engine::Log::Warning(std::string("Stored advert times are not a JSON object of names to integers; using {}: ") +
                                 text);
        } else if (parsed.is_object()) {
            doc = std::move(parsed);
        }
    }

    // Read once, so that the entries are capped against the same moment: with now at 4000 a stored
    // 5000 becomes 4000, and FreeCoin waits 60 s from here rather than 1060.
    const std::int64_t now = NowSeconds();
    for (const auto& [name, value] : doc.items()) {
        const auto feature = ParseAdFeatureType(name);
        if (!feature) continue;  // a name that is no feature disappears at the next save
        // A time in the future (a clock set back) counts as now.
        const std::int64_t time = std::min(value.get<std::int64_t>(), now);
        auto it = std::find_if(_lastAdShowTimes.begin(), _lastAdShowTimes.end(),
                               [&](const auto& entry) { return entry.first == *feature; });
        if (it != _lastAdShowTimes.end())
            it->second = time;
        else
            _lastAdShowTimes.emplace_back(*feature, time);
    }
}

void AdManager::SaveLastAdShowTimes() {
    Json doc = Json::object();
    // Replaces the whole stored value with an object such as {"FreeCoin":4000}, in the order the
    // features were first recorded.
    for (const auto& [feature, time] : _lastAdShowTimes) doc[ToString(feature)] = time;
    const std::string text = doc.dump();
    engine::Settings::SetString(LAST_AD_TIMES_KEY, text);
    engine::Settings::Save();
    engine::Log::Info("저장된 광고 시간: " + text);
}

std::optional<std::int64_t> AdManager::LastAdShowTime(AdFeatureType featureType) const {
    for (const auto& [feature, time] : _lastAdShowTimes) {
        if (feature == featureType) return time;
    }
    return std::nullopt;
}

void AdManager::ShowAd(AdFeatureType featureType, std::function<void()> onAdSuccess) {
    // The caller is paid first; the cool-down is then recorded if the manager reference still
    // holds.
    auto reward = [self = Self<AdManager>(), onAdSuccess = std::move(onAdSuccess), featureType] {
        if (onAdSuccess) onAdSuccess();
        if (self) self->OnAdSuccessCallback(featureType);
    };

    if (CanShowAd(featureType)) {
        for (auto& service : _adServices) {
            if (service->IsAdReady()) {
                // The wrapper can be moved inside the loop because the method returns right after.
                service->ShowAd(std::move(reward));
                return;
            }
        }
        // The cool-down has passed but no service is ready; nothing is recorded, so the player can
        // try again at once.
        UIEvents::OnShowToast(Local::GetLocalizedUIString("NO_AD_AVAILABLE"));
        return;
    }

    // Both parts are rounded down: 125 s left gives 2 minutes and 5 seconds, while 45 s gives 0
    // minutes and takes the text with seconds only.
    const float remaining = GetRemainingDelayTime(featureType);
    const auto minutes = static_cast<std::int32_t>(std::floor(remaining / 60.0f));
    const auto seconds = static_cast<std::int32_t>(std::floor(std::fmod(remaining, 60.0f)));
    const std::string time = minutes <= 0 ? Local::GetLocalizedUIString("WAIT_TIME_SEC", {seconds})
                                          : Local::GetLocalizedUIString("WAIT_TIME_MIN_SEC", {minutes, seconds});
    UIEvents::OnShowToast(Local::GetLocalizedUIString("WAIT_FOR_AD", {time}));
}

bool AdManager::CanShowAd(AdFeatureType featureType) {
    const auto recorded = LastAdShowTime(featureType);
    if (!recorded) return true;
    const auto delay = _adDelays.find(featureType);
    if (delay == _adDelays.end()) {
        engine::Log::Warning("Ad delay not set for feature type: " + ToString(featureType));
        return true;
    }
    // The end is inclusive: FreeCoin is allowed at exactly 60 elapsed seconds, when
    // GetRemainingDelayTime gives max(0, 60 - 60) = 0.
    return delay->second <= static_cast<float>(NowSeconds() - *recorded);
}

float AdManager::GetRemainingDelayTime(AdFeatureType featureType) const {
    const auto recorded = LastAdShowTime(featureType);
    const auto delay = _adDelays.find(featureType);
    // Both cases give 0 to agree with CanShowAd, which allows the advert in them.
    if (!recorded || delay == _adDelays.end()) return 0.0f;
    return std::max(0.0f, delay->second - static_cast<float>(NowSeconds() - *recorded));
}

// Runs when the reward is paid, not when the advert opens, so a view broken off costs no
// cool-down. An existing entry is updated in place, which keeps the list's order.
void AdManager::OnAdSuccessCallback(AdFeatureType featureType) {
    const std::int64_t now = NowSeconds();
    auto it = std::find_if(_lastAdShowTimes.begin(), _lastAdShowTimes.end(),
                           [&](const auto& entry) { return entry.first == featureType; });
    if (it != _lastAdShowTimes.end())
        it->second = now;
    else
        _lastAdShowTimes.emplace_back(featureType, now);
    SaveLastAdShowTimes();
    engine::Log::Info("광고 시청 완료: " + ToString(featureType) + ", 저장된 시간: " + std::to_string(now));
}

// The services only stop their loops and leave their states alone, so an advert already loaded can
// still be shown.
void AdManager::StopLoadingAds() {
    for (auto& service : _adServices) service->StopLoadingAds();
}

}  // namespace Parvell::Core::Ads
