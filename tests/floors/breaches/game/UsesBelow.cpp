// The game may use everything below it.
#include "engine/loop/Engine.h"
#include "framework/log/Logger.h"
#include "server/EmbeddedServer.h"
