#include "engine/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine::ads {
namespace {

struct Showing {
    std::string network;
    float total = 0;
    float remaining = 0;
    std::function<void(bool)> onClosed;
    bool closePressed = false;     // by a press in this frame's input
    const World* world = nullptr;  // compared only: the world it shows over, whose input it takes
    // The world's frame hook and input while it is up; the world may go first.
    Subscription countdown;
    Subscription input;
};

std::unique_ptr<Showing> g_showing;

// Up over a world that still runs: one whose countdown still ticks.
bool ShowsOverALiveWorld(const Showing& s) { return s.countdown.Active(); }

void Finish(bool completed) {
    auto s = std::move(g_showing);
    if (!s) return;
    s->countdown.End();
    s->input.End();
    if (s->onClosed) s->onClosed(completed);
}

// Counts down once a frame on real time, so a paused game does not freeze the advert. A press
// on the close button in the frame the countdown runs out leaves the view completed.
void Tick() {
    if (!g_showing) return;
    Showing& s = *g_showing;
    s.remaining -= Time::UnscaledDeltaTime();
    if (s.remaining <= 0) {
        s.remaining = 0;
        Finish(true);
    } else if (s.closePressed) {
        Finish(false);
    }
}

Rect ScreenRect() {
    return Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Every press, move and key goes to the advert; releases pass so that a gesture begun before
// the advert still ends cleanly behind it.
bool Intercept(const InputState::Event& e) {
    if (!g_showing) return false;
    using T = InputState::EventType;
    if (e.type == T::PointerUp || e.type == T::KeyUp) return false;
    if (e.type == T::PointerDown) {
        const Rect screen = ScreenRect();
        // Closed from inside the input step: the countdown reports it after the queue has run.
        if (AdOverlay::CloseButtonRect(screen.w, screen.h).Contains(e.position)) g_showing->closePressed = true;
    }
    return true;
}

}  // namespace

bool AdOverlay::Open(const std::string& network, float seconds, std::function<void(bool completed)> onClosed) {
    // An advert left up by an engine that has gone cannot be ticked or closed any more.
    if (g_showing && !ShowsOverALiveWorld(*g_showing)) Reset();
    if (g_showing) return false;
    g_showing = std::make_unique<Showing>();
    Showing& s = *g_showing;
    s.network = network;
    s.total = s.remaining = std::max(seconds, 0.0f);
    s.onClosed = std::move(onClosed);
    if (World::Exists()) {
        World& world = World::Current();
        s.world = &world;
        s.countdown = world.AddFrameHook(&Tick);
        s.input = world.Input().Intercept(&Intercept);
    }
    return true;
}

bool AdOverlay::IsShowing() { return g_showing != nullptr; }

float AdOverlay::Remaining() { return g_showing ? g_showing->remaining : 0.0f; }

void AdOverlay::Close() {
    Finish(false);
}

void AdOverlay::Reset() { g_showing.reset(); }

Rect AdOverlay::CloseButtonRect(float screenWidth, float screenHeight) {
    const float size = std::max(48.0f, std::min(screenWidth, screenHeight) * 0.09f);
    const float margin = size * 0.4f;
    const float top = World::Exists() ? std::max(0.0f, Screen::SafeArea().y) : 0.0f;
    return Rect{screenWidth - size - margin, top + margin, size, size};
}

void AdOverlay::Draw(const World& world, Renderer& r) {
    // A world made where a gone one was is not the one it shows over.
    if (!g_showing || g_showing->world != &world || !ShowsOverALiveWorld(*g_showing)) return;
    const Showing& s = *g_showing;
    const Rect screen = ScreenRect();
    const float unit = std::min(screen.w, screen.h) / 20.0f;
    const Color white{1, 1, 1, 1};

    r.SetClipRect(std::nullopt);
    r.FillRect(screen, Color{0.04f, 0.05f, 0.09f, 1});

    // A card in the middle with the network's name and the countdown.
    const Rect card{screen.w * 0.1f, screen.h * 0.35f, screen.w * 0.8f, screen.h * 0.3f};
    r.FillRoundedRect(card, unit * 0.6f, Color{0.16f, 0.2f, 0.32f, 1});
    auto centred = [&](const std::string& text, float size, bool bold, float y, Color color) {
        const Vec2 m = r.MeasureText(text, size, bold);
        r.DrawText(text, size, bold, Vec2{card.x + (card.w - m.x) / 2, y}, color);
    };
    centred("Advert", unit * 1.4f, true, card.y + card.h * 0.15f, white);
    centred(s.network, unit * 0.8f, false, card.y + card.h * 0.42f, Color{0.75f, 0.8f, 0.9f, 1});
    char line[64];
    std::snprintf(line, sizeof line, "Reward in %d s", static_cast<int>(std::ceil(s.remaining)));
    centred(line, unit * 0.9f, false, card.y + card.h * 0.65f, white);

    // Progress of the countdown along the bottom of the card.
    const float done = s.total > 0 ? 1.0f - s.remaining / s.total : 1.0f;
    const Rect bar{card.x + unit, card.y + card.h - unit * 1.2f, card.w - unit * 2, unit * 0.4f};
    r.FillRect(bar, Color{1, 1, 1, 0.2f});
    r.FillRect(Rect{bar.x, bar.y, bar.w * done, bar.h}, Color{0.98f, 0.76f, 0.2f, 1});

    const Rect close = CloseButtonRect(screen.w, screen.h);
    r.FillRoundedRect(close, close.w / 2, Color{1, 1, 1, 0.25f});
    const Vec2 m = r.MeasureText("X", close.h * 0.55f, true);
    r.DrawText("X", close.h * 0.55f, true, Vec2{close.x + (close.w - m.x) / 2, close.y + (close.h - m.y) / 2}, white);
}

}  // namespace engine::ads
