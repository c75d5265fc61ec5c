// The service reaching the HTTP host: one breach.
#include "server/store/Store.h"
#include "server/http/ServiceHost.h"
