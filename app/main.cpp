// The game executable: a window by default, or headless for runs without a display.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameCommandLine.h"
#include "engine/assets/Resources.h"
#include "engine/backend/EmbeddedBackend.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/platform/DataPath.h"
#include "game/scenes/GameScenes.h"
#include "server/EmbeddedServer.h"

int main(int argc, char** argv) {
    const app::GameCommandLine options = app::ParseGameCommandLine(engine::Arguments(argc, argv));
    // Help comes before the error check: when both are set, the usage goes to stdout and the exit
    // code is 0.
    if (options.help) {
        std::fputs(app::GameUsage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "lumaro: %s\n%s", options.error.c_str(), app::GameUsage().c_str());
        return 2;
    }
    // Either variable is enough to go on. getenv gives null only for an unset variable, so one
    // that is set but empty passes this test.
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
    eo.dataPath = options.backend.dataFolder.empty() ? engine::DefaultDataPath() : options.backend.dataFolder;
    eo.settingsPath = eo.dataPath + "/settings.json";
    // The cast comes before the shift because the product can outgrow an int: 4096 MB << 20 is
    // 4294967296 bytes. With 0, the engine's own default stays in place.
    if (options.pictureBudgetMb > 0) eo.pictureBudgetBytes = static_cast<std::size_t>(options.pictureBudgetMb) << 20;
    engine::Engine engine(eo);

    // The back end lives inside the engine's lifetime: it posts its answers to the main thread.
    engine::backend::BackendLaunchOptions bo = options.backend;
    // The copy gets the resolved folder, not the possibly empty option, so the back end's data and
    // settings.json share one place.
    bo.dataFolder = eo.dataPath;
    bo.newPlayerTemplatePath = (engine::Resources::Root() / "Data/NewPlayer.json").string();
    bo.contentFolder = (engine::Resources::Root() / "Data").string();
    bo.startLocalService = server::StartEmbeddedServer;
    // Locals are destroyed in reverse order, so `backend`, declared after `engine`, goes first on
    // both returns below. Keep this order of declaration.
    auto backend = engine::backend::StartBackend(bo);

    // Registration has to come before SceneNames is read; the first name in that list is the scene
    // the game opens with.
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
