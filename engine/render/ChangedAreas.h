#pragma once
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

// Where a frame's drawing differs from what its targets show now, target by target: the frame
// may then be drawn only there (DrawList::Replay with the areas), onto targets that keep the rest.
struct ChangedAreas {
    struct Target {
        TextureId target = 0;      // 0 = the screen
        std::vector<Rect> areas;   // a few rectangles in whole pixels, apart
    };
    // The targets to draw again, in the order they must be drawn: every target before what shows
    // it, the screen last. Targets not named keep what they show.
    std::vector<Target> targets;
    // What each command of the drawn list may touch on its target (TouchedArea).
    std::vector<Rect> bounds;
};

// The areas to draw again to turn what the targets show (the list `shown` was the last drawn)
// into the list `drawn`: the bounds, old and new, of the commands that differ between the two
// (command by command within each target's drawing; where a target's drawing changed in length,
// everything between its common start and end), the parts of targets that changed where a
// command shows them, and `alsoRedraw`; grown until no area cuts a command that would draw
// otherwise cut than whole (Renderer::ClipsExactly). None when the frame must be drawn whole: a
// target's drawing that does not begin by clearing all of it, a target shown before its drawing
// ends, drawing that never settles into a few areas. `screen` is the screen's size.
std::optional<ChangedAreas> FindChangedAreas(const DrawList& drawn, const DrawList& shown, Renderer& renderer,
                                             TextureSize screen, const std::vector<TargetArea>& alsoRedraw = {});

}  // namespace engine
