/*
 * Builds the path from environment variables alone; it neither creates the folder nor checks that
 * it exists.
 */
#include "engine/platform/DataPath.h"

#include <cstdlib>

namespace engine {

std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lumaro";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lumaro";
    return ".lumaro";
}

}  // namespace engine
