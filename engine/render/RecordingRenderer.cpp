/*
 * Turns each drawing call into a DrawCommand in the current list, stamped by Add with the target
 * and clip in force at that moment. Begin chooses the list and resets that state; the list is held
 * by pointer, so it must outlive the recording. Reading pixels goes through Flush, which replays
 * the list into the real renderer first.
 */
#include "engine/render/RecordingRenderer.h"

namespace engine {

void RecordingRenderer::Begin(DrawList& list) {
    list_ = &list;
    list_->Clear();
    drawTarget_ = 0;
    clip_.reset();
    flushed_ = false;
}

DrawCommand& RecordingRenderer::Add(DrawCommand::Kind kind) {
    if (!list_) list_ = &scratch_;
    // Next hands out a reset slot, so callers set just the fields their kind uses. The reference
    // must be filled before the next Add, which may grow the vector and move its commands.
    DrawCommand& c = list_->Next();
    c.kind = kind;
    c.target = drawTarget_;
    if (clip_) {
        c.hasClip = true;
        c.clip = *clip_;
    }
    return c;
}

void RecordingRenderer::SetRenderTarget(TextureId target) {
    drawTarget_ = target;
    // A target switch drops the clip, as Replay also assumes, so callers set the clip after the
    // target.
    clip_.reset();
}

void RecordingRenderer::Clear(Color color) { Add(DrawCommand::Kind::Clear).color = color; }

void RecordingRenderer::FillRect(Rect rect, Color color) {
    DrawCommand& c = Add(DrawCommand::Kind::Fill);
    c.rect = rect;
    c.color = color;
}

void RecordingRenderer::FillRoundedRect(Rect rect, float radius, Color color) {
    DrawCommand& c = Add(DrawCommand::Kind::RoundedFill);
    c.rect = rect;
    c.radius = radius;
    c.color = color;
}

void RecordingRenderer::DrawRectOutline(Rect rect, float thickness, Color color) {
    DrawCommand& c = Add(DrawCommand::Kind::Outline);
    c.rect = rect;
    c.value = thickness;
    c.color = color;
}

void RecordingRenderer::DrawRoundedOutline(Rect rect, float radius, float thickness, Color color) {
    DrawCommand& c = Add(DrawCommand::Kind::RoundedOutline);
    c.rect = rect;
    c.radius = radius;
    c.value = thickness;
    c.color = color;
}

void RecordingRenderer::DrawTexture(TextureId id, Rect dst, Color tint, std::optional<Rect> src, float angleDegrees) {
    DrawCommand& c = Add(DrawCommand::Kind::Texture);
    c.texture = id;
    c.rect = dst;
    c.color = tint;
    if (src) {
        c.hasSrc = true;
        c.src = *src;
    }
    c.value = angleDegrees;
}

void RecordingRenderer::DrawText(const std::string& utf8, float size, bool bold, Vec2 topLeft, Color color) {
    DrawCommand& c = Add(DrawCommand::Kind::Text);
    c.text = utf8;
    c.value = size;
    c.bold = bold;
    // No extent is stored; Touched measures the text when it needs one.
    c.rect = {topLeft.x, topLeft.y, 0, 0};
    c.color = color;
}

void RecordingRenderer::BeginFrame() {
    // Must precede the clear, which would otherwise be recorded for whatever target was last set.
    SetRenderTarget(0);
    Clear({0, 0, 0, 1});
}

void RecordingRenderer::Flush() {
    if (!list_) return;
    // The list is kept, so a second read replays it from the start.
    list_->Replay(target_);
    flushed_ = true;
    // Later reads in the same recording see the target that was being drawn.
    target_.SetRenderTarget(drawTarget_);
    // Replay ends on the screen without a clip, so both are restored, the clip last because
    // switching targets drops it.
    target_.SetClipRect(clip_);
}

std::vector<std::uint8_t> RecordingRenderer::ReadPixels(int& width, int& height) {
    Flush();
    return target_.ReadPixels(width, height);
}

bool RecordingRenderer::SavePNG(const std::string& path) {
    Flush();
    return target_.SavePNG(path);
}

}  // namespace engine
