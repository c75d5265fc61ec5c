/*
 * Builds the surroundings that ad tests run in: constructing the fixture puts the shared engine
 * and game state into a known form, and destroying it puts that state back. A test picks its ad
 * types with StartManager, moves frames with Step or StepSeconds, and then reads the recorded
 * toasts and loading calls. Frames and wall time are separate here: stepping the engine leaves the
 * clock where it is, and SetNow moves the clock without running a frame.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/MediationAdNetwork.h"
#include "engine/ads/VideoAdNetwork.h"
#include "engine/assets/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/UIEvents.h"
#include "game/online/ads/AdManager.h"
#include "support/LogCheck.h"
#include "support/Listening.h"

namespace AdTest {

// A clean engine, networks that answer only from scripts (next frame), a pinned clock, short
// test texts and the toasts and loading overlay recorded.
class AdFixture {
public:
    static constexpr std::int64_t kStartSeconds = 1'700'000'000;

    AdFixture() {
        using Parvell::UI::Event::UIEvents;
        Parvell::Core::CoroutineHandler::Reset();
        UIEvents::ResetForTests();
        engine::Localization::Reset();
        engine::LocalizationTable table("UILocalizationTable");
        table.Set("NO_AD_AVAILABLE", "en", "no ad");
        table.Set("WAIT_FOR_AD", "en", "wait {0}");
        table.Set("WAIT_TIME_SEC", "en", "{0}s");
        table.Set("WAIT_TIME_MIN_SEC", "en", "{0}m {1}s");
        table.Set("INVALID_AD_VIEW", "en", "invalid view");
        // The table is moved into Localization, so every text has to be set before this call.
        engine::Localization::AddTable(std::move(table));
        SetNow(kStartSeconds);
        // The source answers in milliseconds and reads nowSeconds at each call, so a later SetNow
        // takes effect at once. With the start value it gives 1700000000250, a quarter second past
        // the whole second, so code that rounds to seconds is exercised too.
        engine::Clock::SetSource([this] { return nowSeconds * 1000 + 250; });

        engine::ads::VideoAdConfig video;
        video.initialized = false;
        video.overlay = false;
        video.init = engine::ads::VideoInitOutcome::NoAnswer();  // unscripted: nothing happens
        engine::ads::VideoAdNetwork::Get().Reset(video);
        engine::ads::MediationAdConfig mediation;
        mediation.init = engine::ads::MediationInitOutcome::NoAnswer();
        mediation.overlay = false;
        engine::ads::MediationAdNetwork::Get().Reset(mediation);

        listen(UIEvents::ShowToast, [this](const std::string& text) { toasts.push_back(text); });
        listen(UIEvents::ShowLoading, [this] { loading.push_back("show"); });
        listen(UIEvents::HideLoading, [this] { loading.push_back("hide"); });
        // Nobody signs in here.
        leftOut.Any(engine::LogLevel::Warning, "[MediationAdService] no signed-in user: the reward video is created without a user id");
    }
    // The clock source holds a pointer to this fixture, so it is detached here while the fixture
    // still exists. The body runs before the members are destroyed, which means the listeners end
    // after the event hub has already been reset.
    ~AdFixture() {
        engine::ads::VideoAdNetwork::Get().Reset();
        engine::ads::MediationAdNetwork::Get().Reset();
        engine::Clock::SetSource(nullptr);
        Parvell::UI::Event::UIEvents::ResetForTests();
        Parvell::Core::CoroutineHandler::Reset();
        engine::Localization::Reset();
    }

    void SetNow(std::int64_t seconds) { nowSeconds = seconds; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(1.0f / 60);
    }
    // The cast drops a fractional frame and the added one makes up for it: 0.5 seconds gives 30 +
    // 1 = 31 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }

    // An AdManager with that enabled list, started (its services exist afterwards).
    Parvell::Core::Ads::AdManager& StartManager(std::vector<Parvell::Core::Ads::AdType> types) {
        manager = Parvell::Core::Ads::AdManager::CreateInScene(std::move(types));
        Step();
        return *manager;
    }

    // Needs StartManager first, since it reads through manager. An index past the end, or a
    // service of another type than T, gives null instead of failing.
    template <class T>
    T* Service(std::size_t index) {
        const auto& services = manager->AdServices();
        return index < services.size() ? dynamic_cast<T*>(services[index].get()) : nullptr;
    }

    // Declared first and so destroyed last: the manager and the listeners below go while the
    // engine is still there.
    engine::Engine eng{engine::EngineOptions{}};
    engine::Log::Capture log;
    testsupport::ExpectLogs leftOut;
    std::int64_t nowSeconds = 0;
    engine::Ref<Parvell::Core::Ads::AdManager> manager;
    std::vector<std::string> toasts;
    std::vector<std::string> loading;
    testsupport::Listening listen;   // the hub handlers above
};

}  // namespace AdTest
