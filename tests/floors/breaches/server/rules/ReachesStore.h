// The rules reaching the store: one breach.
#include "server/rules/ContentRecords.h"
#include "server/store/Store.h"
