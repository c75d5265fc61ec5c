#pragma once
#include "engine/backend/LocalService.h"

#include <memory>

namespace server {

// The service on an ephemeral 127.0.0.1 port inside the game: what the game executable hands the
// engine as its built-in back end. Null (after a log line) when it cannot start.
std::unique_ptr<engine::backend::LocalService> StartEmbeddedServer(const engine::backend::LocalServiceSettings& settings);

}  // namespace server
