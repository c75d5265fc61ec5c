// The store reaching the service: one breach.
#include "server/rules/PlayerRecord.h"
#include "server/service/Service.h"
