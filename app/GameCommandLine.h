#pragma once
// The flags of the game executable `lumaro`, read by the same table reader as the server's.
#include <string>
#include <vector>

#include "engine/backend/EmbeddedBackend.h"

namespace app {

struct GameCommandLine {
    bool headless = false;
    int frames = 0;              // 0: run until quit
    std::string screenshot;
    int pictureBudgetMb = 0;     // 0: the engine's default
    bool help = false;
    // "--backend URL" and "--data-dir DIR" (empty: the built-in service, the user's data folder).
    engine::backend::BackendLaunchOptions backend;
    std::string error;           // set when the arguments are wrong
};

// Reads the game's flags (see GameUsage); "--name VALUE" and "--name=VALUE" alike.
GameCommandLine ParseGameCommandLine(const std::vector<std::string>& args);
std::string GameUsage();

}  // namespace app
