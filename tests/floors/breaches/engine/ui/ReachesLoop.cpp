// The toolkit reaching up to the loop for what it should be handed.
#include "engine/loop/Engine.h"
