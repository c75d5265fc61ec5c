#pragma once
#include "engine/backend/Transport.h"
#include "server/service/Service.h"

#include <memory>

namespace server {

// Calls the service in the same process, without sockets (tests). The service must outlive it.
std::unique_ptr<engine::backend::Transport> MakeLocalTransport(Service& service);

}  // namespace server
