/*
 * Drains SDL's event queue into the engine's own window events. TakeWindowEvents passes each SDL
 * event through TranslateEvent, which fills in only what the event asks for, with KeyOf choosing
 * the key. A result left empty is dropped, so ignoring an event means leaving its fields
 * untouched.
 */
#include "engine/platform/WindowEvents.h"

#include <SDL.h>

namespace engine {
namespace {

// Scancodes name a key's place on the keyboard, not its letter, so W, A, S and D keep their
// positions on any layout.
KeyCode KeyOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // a phone's back button
        case SDL_SCANCODE_LEFT: return KeyCode::Left;
        case SDL_SCANCODE_RIGHT: return KeyCode::Right;
        case SDL_SCANCODE_UP: return KeyCode::Up;
        case SDL_SCANCODE_DOWN: return KeyCode::Down;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_A: return KeyCode::A;
        case SDL_SCANCODE_D: return KeyCode::D;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_W: return KeyCode::W;
        default: return KeyCode::None;
    }
}

}  // namespace

WindowEvent TranslateEvent(const SDL_Event& e) {
    using Type = InputState::EventType;
    WindowEvent out;
    switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for every change of size, including those the program makes
                // itself, which SDL_WINDOWEVENT_RESIZED leaves out.
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = out.redraw = true; break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: out.redraw = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                out.input = InputState::Event{e.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                                              {float(e.button.x), float(e.button.y)}};
            break;
        // Moves are passed on whether or not the button is held.
        case SDL_MOUSEMOTION: out.input = InputState::Event{Type::PointerMove, {float(e.motion.x), float(e.motion.y)}}; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Leaves the switch with no input set, so a held key gives one KeyDown until its
            // KeyUp.
            if (e.key.repeat) break;
            if (const KeyCode k = KeyOf(e.key.keysym.scancode); k != KeyCode::None)
                out.input = InputState::Event{e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, {}, k};
            break;
        default: break;
    }
    return out;
}

std::vector<WindowEvent> TakeWindowEvents() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    // Polling also gathers new events from the system, so SDL wants this called on the thread that
    // set up video.
    while (SDL_PollEvent(&e))
        if (WindowEvent event = TranslateEvent(e); !event.Empty()) events.push_back(std::move(event));
    return events;
}

}  // namespace engine
