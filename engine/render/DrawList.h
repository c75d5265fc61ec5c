#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// One drawing call as data, with the target and clip it was made under.
struct DrawCommand {
    enum class Kind : std::uint8_t { Clear, Fill, RoundedFill, Outline, RoundedOutline, Texture, Text };
    Kind kind = Kind::Fill;
    bool hasSrc = false;
    bool hasClip = false;
    bool bold = false;
    TextureId target = 0;   // 0 = the screen
    TextureId texture = 0;
    Color color;            // fill colour, tint or text colour
    Rect rect;              // where it draws (text: its top-left corner)
    Rect src;
    Rect clip;
    float radius = 0;       // corner radius (rounded kinds)
    float value = 0;        // outline thickness, texture angle or font size
    std::string text;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// What a command may touch on its target (`target` its size), its clip included; the whole
// target for a clear.
Rect TouchedArea(const DrawCommand& command, Renderer& renderer, TextureSize target);

struct ChangedAreas;

// A frame's drawing as a list of commands: recorded once, compared with the last frame's to
// know whether anything on screen changed, and replayed into a renderer to draw it.
class DrawList {
public:
    void Clear() {
        size_ = 0;
        hidden_.clear();
    }
    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }
    const DrawCommand& operator[](std::size_t i) const { return commands_[i]; }
    // A slot for the next command; its old contents are overwritten by the caller (strings
    // keep their storage from frame to frame).
    DrawCommand& Next();

    friend bool operator==(const DrawList& a, const DrawList& b);

    // Marks the commands that later opaque drawing on the same target covers completely, so
    // that Replay skips them. The renderer tells which textures are opaque, the sizes of
    // texture targets and of texts; `screen` is the size of the screen target. When the screen
    // does not fill its window (bars round a letterboxed screen) the screen's clear, which also
    // paints the bars, always stays.
    void DropHidden(Renderer& renderer, TextureSize screen, bool screenFillsWindow = true);
    // True when DropHidden marked the command.
    bool Hidden(std::size_t i) const { return i < hidden_.size() && hidden_[i]; }

    // Draws the commands in order into the renderer, from the screen without a clip, and ends
    // on the screen.
    void Replay(Renderer& renderer) const;
    // Draws again only the areas of the targets named (ChangedAreas.h), each target's commands
    // that touch an area cut to it; the other targets keep what they show.
    void Replay(Renderer& renderer, const ChangedAreas& areas) const;

    // True when a texture target is shown before the list draws into it: what the frame shows
    // of it is then the last frame's drawing, so the next frame must be drawn as well.
    bool ShowsATargetBeforeDrawingIt() const;

private:
    // Draws command i with the clip it was recorded with.
    void Draw(Renderer& r, std::size_t i) const;

    std::vector<DrawCommand> commands_;
    std::vector<bool> hidden_;
    std::size_t size_ = 0;
};

}  // namespace engine
