#pragma once
// What the screen shows, drawn once more for the screen audit: every drawer of the running
// engine draws into the real renderer through a stand-in that leaves the texts out (so the
// pixels read back are what lies under each text) and keeps the texts, the boxes and the
// pictures it was asked for, in drawing order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace screenaudit {

struct DrawnText {
    std::string text;
    float size = 0;   // pixels
    bool bold = false;
    engine::Rect box;  // where its lines go, cut to its clip
    engine::Color color;
    std::size_t order = 0;
};

struct DrawnBox {
    enum class Kind { Fill, Picture } kind = Kind::Fill;
    engine::Rect rect;  // cut to its clip
    float alpha = 1;    // fill colour's or tint's opacity
    engine::TextureId texture = 0;
    engine::Rect dst, src;  // a picture's destination and source part (its pixels)
    std::size_t order = 0;
};

struct ScreenDrawing {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA of the screen without its texts
    std::vector<DrawnText> texts;
    std::vector<DrawnBox> boxes;
};

// Draws the current frame again into the engine's renderer without texts and reads it back.
// The next frame drawn for the screen is whole again (the engine sees the pixels changed).
ScreenDrawing DrawScreenWithoutTexts();

}  // namespace screenaudit
