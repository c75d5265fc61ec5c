/*
 * Collects the sizes shown in this frame while judging each against the last frame's sets, which
 * NextFrame replaces once a frame ends.
 */
#include "engine/render/sdl/SdlShownSizes.h"

namespace engine {

SdlShownSizes::Motion SdlShownSizes::Note(std::uint32_t id, const SDL_Rect& src, int w, int h, int variant) {
    const Size size{id, src.x, src.y, src.w, src.h, w, h, variant};
    const Part part{id, src.x, src.y, src.w, src.h};
    sizes_.insert(size);
    parts_.insert(part);
    return Peek(id, src, w, h, variant);
}

SdlShownSizes::Motion SdlShownSizes::Peek(std::uint32_t id, const SDL_Rect& src, int w, int h, int variant) const {
    // A part noted at 100x50 last frame and at 104x50 now is Moving; 104x50 again next frame is
    // Still.
    if (lastSizes_.count(Size{id, src.x, src.y, src.w, src.h, w, h, variant})) return Motion::Still;
    return lastParts_.count(Part{id, src.x, src.y, src.w, src.h}) ? Motion::Moving : Motion::Appears;
}

void SdlShownSizes::NextFrame() {
    lastSizes_.swap(sizes_);
    sizes_.clear();
    lastParts_.swap(parts_);
    parts_.clear();
}

}  // namespace engine
