// One ten-photo coin draw end to end in the game manager over the shipped content: cost check
// and payment, the tracker's draws, duplicates' compensation, full-collection checks, building
// and sending the save (to a back end that answers at once, so no network round trip), the
// result list handed to the interface, and the frame that handles the save's answer. Side by
// side, the framework's gacha engine alone draws ten from a 200-photo pool, picking from an index
// built once as the game's collection does; the ratio of the two, in CPU time, is printed. Exits
// non-zero when no content loaded or no photo was drawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/PhotoPoolDraw.h"
#include "bench/support/RunValues.h"

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/backend/App.h"
#include "engine/backend/BackendSdk.h"
#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/gacha/GachaTracker.h"
#include "framework/manager/ObserverManager.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/minigame/HorseRushManager.h"
#include "game/online/AuthManager.h"

namespace {

using ojson = engine::OrderedJson;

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
    // Replies are parsed once and copied ahead (Prepare, outside the timing): the stand-in's own
    // work stays out of the measured draw.
    engine::Task<ojson> CallFunction(std::string, std::string, const ojson&) override {
        if (ready_.empty()) return engine::CompletedTask(Reply());
        ojson reply = std::move(ready_.back());
        ready_.pop_back();
        return engine::CompletedTask(std::move(reply));
    }
    void Prepare(std::size_t replies) {
        while (ready_.size() < replies) ready_.push_back(Reply());
    }
    engine::Task<void> SetConfigDefaults(std::map<std::string, std::string>) override { return engine::CompletedTask(); }
    engine::Task<void> FetchConfig(std::chrono::milliseconds) override { return engine::CompletedTask(); }
    engine::Task<bool> ActivateConfig() override { return engine::CompletedTask(true); }
    std::optional<std::string> GetConfigValue(const std::string&) const override { return std::nullopt; }
    void LogEvent(std::string, std::vector<engine::backend::AnalyticsParameter>) override {}

private:
    static const ojson& Reply() {
        static const ojson reply = ojson::parse(R"({"Ok":true,"User":{"PhotoList":[100101,100201,100301,100401,100501],
            "Currency":{"101":5000,"102":500,"103":30},"GamePlayCount":0,"MaxScore":0,"MaxFever":0}})");
        return reply;
    }

    std::optional<engine::backend::AuthUser> user_;
    std::vector<ojson> ready_;
};

bool& Failed() {
    static bool failed = false;
    return failed;
}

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
    const auto backend = std::make_shared<InstantBackend>();
    engine::backend::App::SetDefaultSdk(backend);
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
            Failed() = true;
            state.SkipWithError("the game did not start");
            return;
        }
        std::size_t shown = 0;
        engine::Subscription results = Parvell::UI::Event::UIEvents::OpenGachaResultModal.Add(
            [&](const Parvell::UI::Event::UIEvents::PhotoList& list) { shown += list.size(); });
        game.SetCurrentGachaType(Parvell::Lumaro::Enum::GachaType::Coin);
        currency.SetGoods(101, INT64_MAX / 2);

        if (DataManager::Instance().GetAllPhotoDatas().Size() == 0) {
            Failed() = true;
            state.SkipWithError("no content loaded");
            return;
        }
        // Replies are copied ahead outside the timing; every draw's save is answered in the
        // frame after it, and that frame is timed with the draw.
        constexpr int kRepliesAhead = 256;
        backend->Prepare(kRepliesAhead);
        int sincePrepare = 0;
        for (auto _ : state) {
            game.Gacha(10, false);
            eng.Step(1.0f / 60);
            if (++sincePrepare == kRepliesAhead) {
                state.PauseTiming();
                backend->Prepare(kRepliesAhead);
                sincePrepare = 0;
                state.ResumeTiming();
            }
        }
        benchmark::DoNotOptimize(shown);
        state.counters["photos"] = benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kAvgIterations);
        if (shown == 0) {
            Failed() = true;
            state.SkipWithError("no photo was drawn");
        }
        Parvell::UI::Event::UIEvents::ResetForTests();
        Parvell::Core::CoroutineHandler::Reset();
    }
    engine::backend::App::SetDefaultSdk(nullptr);
    engine::Assets::SetLoader(nullptr);
}
BENCHMARK(BM_TenPhotoCoinDraw)->Unit(benchmark::kMicrosecond);

// The framework's gacha engine alone, the peer of the whole draw.
void BM_TenPhotoDrawEngineAlone(benchmark::State& state) { benchsupport::TenDrawsOver200Photos(state); }
BENCHMARK(BM_TenPhotoDrawEngineAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::RunValues cpu(benchsupport::RunValues::CpuMicroseconds);
    benchmark::RunSpecifiedBenchmarks(&cpu);
    const auto whole = cpu.Value("BM_TenPhotoCoinDraw"), engine = cpu.Value("BM_TenPhotoDrawEngineAlone");
    if (whole && engine && *engine > 0)
        std::printf("\nend-to-end draw with its answer's frame / engine alone, CPU time = %.2f  (%.2f us / %.2f us; goal at most 2.5)\n",
                    *whole / *engine, *whole, *engine);
    benchmark::Shutdown();
    return Failed() || !whole ? 1 : 0;
}
