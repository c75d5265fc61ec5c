#pragma once
// Checks what the player sees on the screen now: every interface document of every panel and
// every widget canvas. The rules:
//  - a visible text is drawn inside its element's box, and inside every box with a background
//    that holds it (the button or card it is written on); widths and heights are the renderer's
//    own measures at the drawn pixel size;
//  - a text keeps a third of its font size clear of the left and right edges of the box it is
//    written on (its own when it draws a background, else the innermost box that holds it);
//  - no box drawn after a text in the same document (a badge, a pointer) lies over it;
//  - every visible box that draws something (a colour, a picture, a border or a text) lies on
//    the screen, and inside the screen's safe area;
//  - except that a box spanning the whole width or the whole height of the screen is a backdrop
//    (a background photo, a dimming overlay, a bar) and may reach into the unsafe margins: what
//    it holds is checked on its own;
//  - boxes wholly clipped away by a scroll view are not seen and not checked; boxes partly
//    clipped are checked for the part that shows;
//  - widgets named in `bleeding` scroll through the screen by design and are not checked;
//  - every text drawn has a contrast of at least 4.5:1 (3:1 for large text: 72 layout units,
//    56 bold) against what lies under it, over nine tenths of its lines' area; texts mostly
//    under a box drawn after them are left to the cover rule;
//  - a picture that carries a focus (a photo's face) shows all of it (but for a fiftieth): inside the part
//    drawn, on the screen and not under a box drawn over it (a picture behind a box filling
//    nine tenths of the screen or more, a modal's dimming, is not judged).
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace screenaudit {

struct Options {
    engine::Rect safeArea;                 // pixels, top-left origin
    std::set<std::string> bleeding;        // widget object names exempt from the box rules
    float tolerance = 1.0f;                // pixels
    bool drawn = true;                     // also draw the screen again for contrast and focus
    std::set<std::string> playBackdrops;   // widget names of pictures behind play: only their crop counts
};

struct Problem {
    std::string element;   // path of names from the document or canvas down
    std::string rule;      // "text", "inset", "cover", "screen", "safe area", "contrast" or "focus"
    std::string detail;    // what is wrong, with the overflow in pixels
};
std::vector<Problem> AuditScreen(const Options& options);

}  // namespace screenaudit
