// One ten-photo coin draw end to end in the game manager over the shipped content: cost check
// and payment, the tracker's draws, duplicates' compensation, full-collection checks, building
// and sending the save (to a back end that answers at once, so no network round trip), and
// the result list handed to the interface.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/backend/App.h"
#include "engine/backend/BackendSdk.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/minigame/HorseRushManager.h"
#include "game/online/AuthManager.h"

namespace {

using ojson = nlohmann::ordered_json;

// A back end that answers every call at once with the new player's record.
class InstantBackend final : public engine::backend::BackendSdk {
public:
    engine::Task<engine::backend::DependencyStatus> CheckAndFixDependencies() override {
        return engine::CompletedTask(engine::backend::DependencyStatus::Available);
    }
    std::optional<engine::backend::AuthUser> CurrentUser() const override { return user_; }
    engine::Task<std::optional<engine::backend::AuthUser>> SignInAnonymously() override {
        user_ = engine::backend::AuthUser{"bench", {1000, 900000}};
        return engine::CompletedTask(user_);
    }
    void SignOut() override { user_.reset(); }
    engine::Task<ojson> CallFunction(std::string, std::string, ojson) override {
        return engine::CompletedTask(ojson::parse(R"({"Ok":true,"User":{"PhotoList":[100101,100201,100301,100401,100501],
            "Currency":{"101":5000,"102":500,"103":30},"GamePlayCount":0,"MaxScore":0,"MaxFever":0}})"));
    }
    engine::Task<void> SetConfigDefaults(std::map<std::string, std::string>) override { return engine::CompletedTask(); }
    engine::Task<void> FetchConfig(std::chrono::milliseconds) override { return engine::CompletedTask(); }
    engine::Task<bool> ActivateConfig() override { return engine::CompletedTask(true); }
    std::optional<std::string> GetConfigValue(const std::string&) const override { return std::nullopt; }
    void LogEvent(std::string, std::vector<engine::backend::AnalyticsParameter>) override {}

private:
    std::optional<engine::backend::AuthUser> user_;
};

template <class F>
void StepUntil(engine::Engine& eng, F done) {
    for (int i = 0; i < 100000 && !done(); ++i) {
        eng.Step(1.0f / 60);
        std::this_thread::yield();
    }
}

void BM_TenPhotoCoinDraw(benchmark::State& state) {
    using namespace Parvell::Manager;
    engine::Assets::SetLoader(std::make_shared<engine::FileAssetLoader>(engine::Resources::Root()));
    engine::backend::App::SetDefaultSdk(std::make_shared<InstantBackend>());
    engine::Random::InitState(42);
    engine::Log::Capture quiet;
    {
        engine::Engine eng{engine::EngineOptions{}};
        Parvell::Core::CoroutineHandler::Reset();
        auto& auth = AuthManager::Instance();
        StepUntil(eng, [&] { return auth.IsLogin(); });
        auto& data = DataManager::Instance();
        StepUntil(eng, [&] { return data.IsInitialized; });
        auto& currency = CurrencyManager::Instance();
        auto& horseRush = HorseRushManager::Instance();
        StepUntil(eng, [&] { return currency.IsInitialized && horseRush.IsInitialized; });
        auto& game = GameManager::Instance();
        StepUntil(eng, [&] { return game.IsInitialized; });
        if (!game.IsInitialized) {
            state.SkipWithError("the game did not start");
            return;
        }
        std::size_t shown = 0;
        Parvell::UI::Event::UIEvents::OpenGachaResultModal.Add(
            [&](const Parvell::UI::Event::UIEvents::PhotoList& list) { shown += list.size(); });
        game.SetCurrentGachaType(Parvell::Lumaro::Enum::GachaType::Coin);
        currency.SetGoods(101, INT64_MAX / 2);

        int sinceStep = 0;
        for (auto _ : state) {
            game.Gacha(10, false);
            if (++sinceStep == 256) {  // let the answered saves resume, outside the timing
                state.PauseTiming();
                eng.Step(1.0f / 60);
                sinceStep = 0;
                state.ResumeTiming();
            }
        }
        benchmark::DoNotOptimize(shown);
        state.counters["photos"] = benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kIsRate);
        Parvell::UI::Event::UIEvents::ResetForTests();
        Parvell::Core::CoroutineHandler::Reset();
    }
    engine::backend::App::SetDefaultSdk(nullptr);
    engine::Assets::SetLoader(nullptr);
}
BENCHMARK(BM_TenPhotoCoinDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
