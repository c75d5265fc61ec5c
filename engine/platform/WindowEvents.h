#pragma once
#include <optional>
#include <vector>

#include "engine/core/InputState.h"

union SDL_Event;

namespace engine {

// What one event of the window system asks of the engine; nothing of it for an event the game
// does not use.
struct WindowEvent {
    bool quit = false;     // the window was closed or the system asks the game to end
    bool resized = false;  // the window's size changed: read it again (in pixels, from the renderer)
    bool redraw = false;   // the window system may have lost what the window showed
    // A press, move or release of the left mouse button (one touch), or a key the game knows
    // going down or up (repeats left out).
    std::optional<InputState::Event> input;

    bool Empty() const { return !quit && !resized && !redraw && !input; }
};

// The engine's reading of an SDL event.
WindowEvent TranslateEvent(const SDL_Event& event);
// Every event waiting in SDL's queue (SDL's video running), translated, in their order; the
// events the game does not use are left out.
std::vector<WindowEvent> TakeWindowEvents();

}  // namespace engine
