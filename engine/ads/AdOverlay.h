#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Renderer;
class World;
}

namespace engine::ads {

// The full-screen simulated advert of play: a countdown and a close button over the whole game.
// While it is up it takes all input, so nothing behind it can be pressed and no second advert
// can start. Running out the countdown is a completed view; the close button before that is a
// skip. There is one overlay for the process, shared by every simulated network.
class AdOverlay {
public:
    AdOverlay() = delete;

    // Puts the advert up for the given seconds; onClosed(true) when the countdown ran out,
    // onClosed(false) when it was closed early. False (and no call) when one is already up.
    static bool Open(const std::string& network, float seconds, std::function<void(bool completed)> onClosed);
    static bool IsShowing();
    // Seconds left on the countdown (0 when nothing is up).
    static float Remaining();
    // Presses the close button.
    static void Close();
    // Takes the advert down without any callback (a reset network).
    static void Reset();

    // Where the close button sits on a screen of that size.
    static Rect CloseButtonRect(float screenWidth, float screenHeight);
    // Draws the advert over everything when one shows over `world` (the world running when it
    // opened); the loop calls this after every other overlay.
    static void Draw(const World& world, Renderer& renderer);
};

}  // namespace engine::ads
