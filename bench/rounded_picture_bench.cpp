// Cost of cutting a photo to a rounded box (the unlock modal's, the album's cards) with SDL's
// off-screen software renderer: the picture drawn whole (square corners, the old drawing) beside
// the same picture drawn as the rounded box's strips, in one run, each frame presented; the
// ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/RunValues.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RoundedPicture.h"

namespace {

struct Scene {
    Scene() {
        engine::EngineOptions options;
        options.render = engine::RenderMode::Offscreen;
        options.width = 1080;
        options.height = 1920;
        eng = std::make_unique<engine::Engine>(options);
        std::vector<std::uint8_t> rgba(720 * 1080 * 4, 255);
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = static_cast<std::uint8_t>(i / 4 % 251);
        photo = eng->GetRenderer().CreateTexture(720, 1080, rgba);
    }
    std::unique_ptr<engine::Engine> eng;
    engine::TextureId photo = 0;
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

// The unlock modal's photo at 1080 x 1920: a 960 x 1280 box with 32-unit corners.
constexpr engine::Rect kBox{60, 320, 960, 1280};

void BM_PictureWhole(benchmark::State& state) {
    auto& s = Shared();
    auto& r = s.eng->GetRenderer();
    for (auto _ : state) {
        r.BeginFrame();
        r.DrawTexture(s.photo, kBox);
        r.Present();  // the drawing is done (SDL queues it until then)
    }
}
BENCHMARK(BM_PictureWhole)->Unit(benchmark::kMicrosecond);

void BM_PictureRounded(benchmark::State& state) {
    auto& s = Shared();
    auto& r = s.eng->GetRenderer();
    const float radii[4] = {32, 32, 32, 32};
    for (auto _ : state) {
        r.BeginFrame();
        engine::ui::DrawRoundedPicture(r, s.photo, kBox, std::nullopt, kBox, radii, {1, 1, 1, 1});
        r.Present();
    }
}
BENCHMARK(BM_PictureRounded)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::RunValues values([](const benchmark::BenchmarkReporter::Run& run) -> std::optional<double> {
        return run.GetAdjustedCPUTime();
    });
    benchmark::RunSpecifiedBenchmarks(&values);
    const auto whole = values.Value("BM_PictureWhole"), rounded = values.Value("BM_PictureRounded");
    if (whole && rounded && *whole > 0)
        std::printf("rounded / whole picture: %.2fx the CPU time per frame\n", *rounded / *whole);
    benchmark::Shutdown();
    return 0;
}
