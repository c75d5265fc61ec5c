#pragma once
#include <SDL.h>

#include <cstdint>
#include <set>
#include <tuple>

namespace engine {

// The sizes pictures (a source part of each) were shown at in this frame and the last one, to
// tell a size that holds still from one of a picture whose size is changing (a size tween):
// only a still size is worth a smooth copy or a decode of its own.
class SdlShownSizes {
public:
    enum class Motion {
        Still,    // the last frame showed the picture at this size too
        Appears,  // the last frame did not show the picture
        Moving,   // the last frame showed the picture at other sizes only
    };

    // Notes that this frame shows the `src` part of picture `id` at w x h (and, when the owner
    // tells looks apart, in look `variant`: a size in another look counts as another size), and
    // tells how.
    Motion Note(std::uint32_t id, const SDL_Rect& src, int w, int h, int variant = 0);
    // How Note would tell, noting nothing.
    Motion Peek(std::uint32_t id, const SDL_Rect& src, int w, int h, int variant = 0) const;
    // The frame was shown: its sizes become the last frame's.
    void NextFrame();

private:
    using Part = std::tuple<std::uint32_t, int, int, int, int>;
    using Size = std::tuple<std::uint32_t, int, int, int, int, int, int, int>;

    std::set<Size> sizes_, lastSizes_;
    std::set<Part> parts_, lastParts_;
};

}  // namespace engine
