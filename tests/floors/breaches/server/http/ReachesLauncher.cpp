// The HTTP host reaching the launcher above it: one breach.
#include "server/service/Service.h"
#include "server/EmbeddedServer.h"
