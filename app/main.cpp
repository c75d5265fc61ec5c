// The game executable: a window by default, or headless for runs without a display.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/backend/EmbeddedBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "game/scenes/GameScenes.h"
#include "server/EmbeddedServer.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    std::string dataDir;
    int pictureBudgetMb = 0;   // 0: the engine's default
};

void Usage() {
    std::puts(
        "usage: lumaro [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--backend URL] [--picture-budget MB]\n"
        "  --headless         run without a window (off-screen software rendering)\n"
        "  --frames N         run N frames of 1/60 s, then exit 0\n"
        "  --screenshot FILE  write the last frame as a PNG (with --frames)\n"
        "  --data-dir DIR     folder for settings and the local back end (default: the user's data folder)\n"
        "  --backend URL      use a stand-alone back end (http://HOST:PORT) instead of the built-in one\n"
        "  --picture-budget MB  memory for decoded photos (default 96)");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lumaro: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (*end || n <= 0 || n > 100000000) {
                std::fprintf(stderr, "lumaro: --frames wants a positive number, not \"%s\"\n", v);
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--backend") {
            // Its value is read and checked by the back end's own flags.
            if (!value("--backend")) return false;
        } else if (a == "--picture-budget") {
            const char* v = value("--picture-budget");
            if (!v) return false;
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (*end || n < 8 || n > 4096) {
                std::fprintf(stderr, "lumaro: --picture-budget wants megabytes from 8 to 4096, not \"%s\"\n", v);
                return false;
            }
            o.pictureBudgetMb = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "lumaro: unknown option %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "lumaro: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "lumaro: run headless instead: lumaro --headless --frames 600 --screenshot out.png\n");
        return 1;
    }

    engine::EngineOptions eo;
    eo.render = options.headless ? engine::RenderMode::Offscreen : engine::RenderMode::Window;
    if (!options.headless) {
        // The window opens phone-shaped and can be resized freely; the game follows it.
        eo.width = engine::kDefaultWindowWidth;
        eo.height = engine::kDefaultWindowHeight;
    }
    eo.dataPath = options.dataDir.empty() ? engine::DefaultDataPath() : options.dataDir;
    eo.settingsPath = eo.dataPath + "/settings.json";
    if (options.pictureBudgetMb > 0) eo.pictureBudgetBytes = static_cast<std::size_t>(options.pictureBudgetMb) << 20;
    engine::Engine engine(eo);

    // The back end lives inside the engine's lifetime: it posts its answers to the main thread.
    engine::backend::BackendLaunchOptions bo;
    bo.dataFolder = eo.dataPath;
    bo.newPlayerTemplatePath = (engine::Resources::Root() / "Data/NewPlayer.json").string();
    bo.contentFolder = (engine::Resources::Root() / "Data").string();
    bo.startLocalService = server::StartEmbeddedServer;
    // The back end's own flags (--backend, checked to be http://HOST:PORT, and --data-dir).
    if (!engine::backend::ParseBackendArguments(argc, argv, bo)) return 2;
    auto backend = engine::backend::StartBackend(bo);

    Parvell::Scenes::RegisterGameScenes();
    const auto scenes = engine::SceneManager::SceneNames();
    if (scenes.empty()) {
        engine::Log::Error("no scenes registered");
        return 1;
    }
    engine::SceneManager::LoadScene(scenes.front());
    engine.Run(options.frames, options.screenshot);
    return 0;
}
