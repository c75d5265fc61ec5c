// Cost of cutting a photo to a rounded box (the unlock modal's, the album's cards) with SDL's
// off-screen software renderer: the picture drawn whole (square corners, the old drawing) beside
// the same picture drawn as the rounded box's strips, in one run, each frame presented; the
// ratio is printed at the end. Exits non-zero when nothing was drawn (no software renderer).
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

bool& Failed() {
    static bool failed = false;
    return failed;
}

// The renderer changed no pixel in the run: it draws nothing (the null renderer stood in).
void CheckDrawn(benchmark::State& state, engine::Renderer& r, std::uint64_t before) {
    if (r.PixelChanges() != before) return;
    Failed() = true;
    state.SkipWithError("nothing was drawn");
}

Scene& Shared() {
    static Scene scene;
    return scene;
}

// The unlock modal's photo at 1080 x 1920: a 960 x 1280 box with 32-unit corners.
constexpr engine::Rect kBox{60, 320, 960, 1280};

void BM_PictureWhole(benchmark::State& state) {
    auto& s = Shared();
    auto& r = s.eng->GetRenderer();
    const std::uint64_t before = r.PixelChanges();
    for (auto _ : state) {
        r.BeginFrame();
        r.DrawTexture(s.photo, kBox);
        r.Present();  // the drawing is done (SDL queues it until then)
    }
    CheckDrawn(state, r, before);
}
BENCHMARK(BM_PictureWhole)->Unit(benchmark::kMicrosecond);

void BM_PictureRounded(benchmark::State& state) {
    auto& s = Shared();
    auto& r = s.eng->GetRenderer();
    const float radii[4] = {32, 32, 32, 32};
    const std::uint64_t before = r.PixelChanges();
    for (auto _ : state) {
        r.BeginFrame();
        engine::ui::DrawRoundedPicture(r, s.photo, kBox, std::nullopt, kBox, radii, {1, 1, 1, 1});
        r.Present();
    }
    CheckDrawn(state, r, before);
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
    return Failed() ? 1 : 0;
}
