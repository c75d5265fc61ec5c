#pragma once
#include <string>

namespace engine {

// The user's data folder for this game: $XDG_DATA_HOME/lumaro, else ~/.local/share/lumaro, else
// ".lumaro" in the working folder when neither variable is set (or either is empty).
std::string DefaultDataPath();

}  // namespace engine
