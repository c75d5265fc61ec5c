// Loading the shipped content from disk: every label located, every record read and parsed,
// frame by frame as the loading scene runs it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/data/DataManager.h"

namespace {

std::filesystem::path AssetsFolder() { return engine::Resources::Root(); }

void BM_LoadShippedContent(benchmark::State& state) {
    const auto root = AssetsFolder();
    for (auto _ : state) {
        engine::Assets::SetLoader(std::make_shared<engine::FileAssetLoader>(root));
        engine::Engine eng{engine::EngineOptions{}};
        engine::Log::Capture quiet;
        Parvell::Core::CoroutineHandler::Reset();
        auto& data = Parvell::Manager::DataManager::Instance();
        while (!data.IsInitialized) {
            eng.Step(1.0f / 60);
            if (!data.IsInitialized) std::this_thread::yield();
        }
        benchmark::DoNotOptimize(data.GetAllPhotoDatas().Size());
        Parvell::Core::CoroutineHandler::Reset();
    }
    engine::Assets::SetLoader(nullptr);
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
