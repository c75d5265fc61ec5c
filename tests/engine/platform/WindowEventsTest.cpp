// What the window system's events mean to the engine: SDL events in, the engine's input and
// window requests out.
#include "engine/platform/WindowEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Input.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

using Type = InputState::EventType;

// The event starts zeroed, so a test sees only the fields set here; the window id and data fields
// stay 0.
SDL_Event Window(std::uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Press and release share SDL's button member, so one helper makes both and the type tells them
// apart.
SDL_Event Button(std::uint32_t type, std::uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Only the scancode is filled in and the key symbol stays 0, so the translation has to work from
// the scancode.
SDL_Event Key(std::uint32_t type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event OfType(std::uint32_t type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Each row gives one event and everything that must come out of it. Fields a row leaves out keep
// their defaults, so a row with only a name and an event states that the event has no effect at
// all.
TEST(WindowEvents, TranslatesWhatTheGameUses) {
    struct Case {
        const char* name;
        SDL_Event in;
        bool quit = false, resized = false, redraw = false;
        std::optional<InputState::Event> input = std::nullopt;
    } cases[] = {
        {"closing the window quits", OfType(SDL_QUIT), true, false, false},
        {"a new size is read again and drawn whole", Window(SDL_WINDOWEVENT_SIZE_CHANGED), false, true, true},
        {"uncovered", Window(SDL_WINDOWEVENT_EXPOSED), false, false, true},
        {"shown", Window(SDL_WINDOWEVENT_SHOWN), false, false, true},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), false, false, true},
        {"maximized", Window(SDL_WINDOWEVENT_MAXIMIZED), false, false, true},
        {"a moved window needs nothing", Window(SDL_WINDOWEVENT_MOVED)},
        {"a left press is a touch beginning", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         false, false, false, InputState::Event{Type::PointerDown, {10, 20}}},
        {"a left release ends it", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40),
         false, false, false, InputState::Event{Type::PointerUp, {30, 40}}},
        {"other buttons are not touches", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20)},
        {"the pointer moves", Motion(5, 6), false, false, false, InputState::Event{Type::PointerMove, {5, 6}}},
        {"escape", Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), false, false, false, InputState::Event{Type::KeyDown, {}, KeyCode::Escape}},
        {"a phone's back button is escape", Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
         false, false, false, InputState::Event{Type::KeyDown, {}, KeyCode::Escape}},
        {"a key let go", Key(SDL_KEYUP, SDL_SCANCODE_W), false, false, false, InputState::Event{Type::KeyUp, {}, KeyCode::W}},
        {"a held key's repeats are left out", Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true)},
        {"keys the game has no use for", Key(SDL_KEYDOWN, SDL_SCANCODE_F1)},
        {"events the game has no use for", OfType(SDL_MOUSEWHEEL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowEvent out = TranslateEvent(c.in);
        EXPECT_EQ(out.quit, c.quit);
        EXPECT_EQ(out.resized, c.resized);
        EXPECT_EQ(out.redraw, c.redraw);
        // This has to stop the test on a mismatch, because the checks below read both optionals.
        ASSERT_EQ(out.input.has_value(), c.input.has_value());
        if (!out.input) continue;
        EXPECT_EQ(out.input->type, c.input->type);
        EXPECT_EQ(out.input->position.x, c.input->position.x);
        EXPECT_EQ(out.input->position.y, c.input->position.y);
        // Position and key are compared for pointer and key events alike, so a key event must
        // leave the position at 0, 0 and a pointer event must leave the key at its default.
        EXPECT_EQ(out.input->key, c.input->key);
    }
}

// SDL's queue taken whole, in order, without what the game has no use for; the loop hands the
// presses to the frame it runs next and stops at a quit.
TEST(WindowEvents, TheLoopTakesSdlsQueueInOrder) {
    EngineOptions options;
    options.render = RenderMode::Offscreen;
    options.width = 100;
    options.height = 100;
    Engine eng{options};
    SDL_Event events[] = {Motion(1, 2), OfType(SDL_MOUSEWHEEL), Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
                          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8)};
    // SDL copies the event into its queue and returns 1 when it was added, which is why the same
    // array can be pushed again further down.
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    const std::vector<WindowEvent> taken = TakeWindowEvents();
    // Four events went in and the wheel is dropped, which leaves the move, the space key and the
    // press. The check stops the test before the indexing below if fewer came out.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].input->type, Type::PointerMove);
    EXPECT_EQ(taken[1].input->key, KeyCode::Space);
    EXPECT_EQ(taken[2].input->type, Type::PointerDown);
    // The first call emptied the queue, so nothing is left over to be counted twice when the
    // events are pushed again.
    EXPECT_TRUE(TakeWindowEvents().empty());

    for (SDL_Event& e : events) SDL_PushEvent(&e);
    eng.Run(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The queue holds a move to 1, 2 and then a press at 7, 8. The later event decides where the
    // pointer is.
    EXPECT_EQ(Input::MousePosition().x, 7);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));

    SDL_Event quit = OfType(SDL_QUIT);
    SDL_PushEvent(&quit);
    // Run returns the number of frames it ran: five are allowed, but the quit is read by the
    // first, so the answer is 1.
    EXPECT_EQ(eng.Run(5), 1) << "the frame that reads the quit is the last";
}

}  // namespace
}  // namespace engine
