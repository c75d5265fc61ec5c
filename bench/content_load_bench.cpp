// Loading the shipped content from disk: every label located, every record read and parsed,
// frame by frame as the loading scene runs it. Exits non-zero when no content was found (a load
// of nothing is quick and means nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/data/DataManager.h"

namespace {

std::filesystem::path AssetsFolder() { return engine::Resources::Root(); }

bool& Failed() {
    static bool failed = false;
    return failed;
}

void BM_LoadShippedContent(benchmark::State& state) {
    const auto root = AssetsFolder();
    std::size_t photos = 0;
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
        photos = data.GetAllPhotoDatas().Size();
        benchmark::DoNotOptimize(photos);
        Parvell::Core::CoroutineHandler::Reset();
        if (photos == 0) break;
    }
    engine::Assets::SetLoader(nullptr);
    state.counters["photos"] = static_cast<double>(photos);
    if (photos == 0) {
        Failed() = true;
        state.SkipWithError(("no photo records under " + root.string()).c_str());
    }
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Failed() ? 1 : 0;
}
