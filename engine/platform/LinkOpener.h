#pragma once
// Handing a web address to the desktop: the desktop's opener ("xdg-open", found on PATH) runs in
// a child process, and its exit tells whether a browser took the address. SDL's own open-a-link
// reports success as soon as a child is forked, even when no opener or browser exists, so the
// game could not tell the player that nothing opened.
#include <functional>
#include <string>

namespace engine {

// Starts the opener for `url` and, once it has exited, runs `done` on the main thread (through
// the main-thread queue) with whether it opened the address and, when not, why. The wait for the
// opener runs on a thread of its own, so a browser that keeps the opener waiting holds up
// nothing. `done` may run after the engine that asked has gone; it must not rely on it.
void OpenLinkOnDesktop(const std::string& url, std::function<void(bool opened, const std::string& why)> done);

}  // namespace engine
