/*
 * Draws the running engine's screen a second time through a forwarding renderer that holds back
 * the text calls, and returns the pixels read back together with lists of the texts, fills and
 * pictures requested. Calls made while the target is 0 enter the result at once. Calls made into
 * another target are stored under its texture id and enter the result when that texture is drawn
 * with target 0, scaled and shifted to the place it is drawn. Texts and boxes take their order
 * from one shared counter, so a text and a box can be compared to tell which came later.
 */
#include "ScreenDrawing.h"

#include <algorithm>
#include <map>

#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UIDocument.h"

namespace screenaudit {
namespace {

using engine::Rect;

// Intersects the two rectangles; without a clip, r comes back unchanged. {10, 0, 50, 20} cut to
// {30, 0, 100, 10} gives {30, 0, 30, 10}. Without overlap the size is clamped to zero, never
// negative, and the entry is still recorded.
Rect Cut(Rect r, std::optional<Rect> clip) {
    if (!clip) return r;
    const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
    const float x1 = std::min(r.x + r.w, clip->x + clip->w), y1 = std::min(r.y + r.h, clip->y + clip->h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Passes every call on to the real renderer, texts left out, and notes what is drawn: on the
// screen at once, into a texture target until that texture is drawn on the screen (the
// interface panels draw into one), then moved to where it lands.
class TextlessRenderer final : public engine::Renderer {
public:
    // Both references are kept, so the renderer and the result must outlive this object.
    TextlessRenderer(engine::Renderer& target, ScreenDrawing& out) : target_(target), out_(out) {}

    engine::TextureId LoadTexture(const std::string& path) override { return target_.LoadTexture(path); }
    engine::TextureId LoadPicture(const std::string& path) override { return target_.LoadPicture(path); }
    engine::TextureId CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba) override { return target_.CreateTexture(w, h, rgba); }
    engine::TextureId CreateRenderTarget(int w, int h) override { return target_.CreateRenderTarget(w, h); }
    void DestroyTexture(engine::TextureId id) override { target_.DestroyTexture(id); }
    engine::TextureSize GetTextureSize(engine::TextureId id) const override { return target_.GetTextureSize(id); }
    bool IsOpaque(engine::TextureId id) const override { return target_.IsOpaque(id); }
    engine::Vec2 MeasureText(const std::string& utf8, float size, bool bold) override { return target_.MeasureText(utf8, size, bold); }

    void SetRenderTarget(engine::TextureId t) override {
        current_ = t;
        // The noted clip ends with a change of target, so a clip meant for the new target has to
        // be set after this call.
        clip_.reset();
        target_.SetRenderTarget(t);
    }
    void SetClipRect(std::optional<Rect> clip) override {
        clip_ = clip;
        target_.SetClipRect(clip);
    }
    void Clear(engine::Color c) override {
        // A cleared target starts its record afresh; otherwise what was drawn into it before the
        // clear would still land on the screen.
        if (current_ != 0) pending_[current_] = {};
        target_.Clear(c);
    }
    void FillRect(Rect r, engine::Color c) override {
        Fill(r, c.a);
        target_.FillRect(r, c);
    }
    void FillRoundedRect(Rect r, float radius, engine::Color c) override {
        Fill(r, c.a);
        target_.FillRoundedRect(r, radius, c);
    }
    // Outlines reach the pixels but are not noted as boxes.
    void DrawRectOutline(Rect r, float t, engine::Color c) override { target_.DrawRectOutline(r, t, c); }
    void DrawRoundedOutline(Rect r, float radius, float t, engine::Color c) override { target_.DrawRoundedOutline(r, radius, t, c); }
    void DrawTexture(engine::TextureId id, Rect dst, engine::Color tint, std::optional<Rect> src, float angle) override {
        const engine::TextureSize size = target_.GetTextureSize(id);
        // Without a source part the whole texture is the source, so Land always has a rectangle to
        // scale from.
        const Rect from = src ? *src : Rect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        if (current_ == 0) {
            // The target's contents land before the picture itself is noted, so their orders are
            // lower than that of the picture's box.
            if (auto it = pending_.find(id); it != pending_.end()) Land(it->second, dst, from, tint.a);
        }
        DrawnBox b;
        b.kind = DrawnBox::Kind::Picture;
        b.rect = Cut(dst, clip_);
        b.alpha = tint.a;
        b.texture = id;
        b.dst = dst;
        b.src = from;
        Note(std::move(b));
        target_.DrawTexture(id, dst, tint, src, angle);
    }
    void DrawText(const std::string& utf8, float size, bool bold, engine::Vec2 at, engine::Color c) override {
        // The text is measured but not passed on to the real renderer, which is what keeps it out
        // of the pixels.
        const engine::Vec2 m = target_.MeasureText(utf8, size, bold);
        // The order 0 is only a placeholder: it is set just below for the screen, or in Land for a
        // target.
        DrawnText t{utf8, size, bold, Cut({at.x, at.y, m.x, m.y}, clip_), c, 0};
        if (current_ == 0) {
            t.order = order_++;
            out_.texts.push_back(std::move(t));
        } else {
            pending_[current_].texts.push_back(std::move(t));
            // Each entry here must match one push to texts or boxes, because Land walks both lists
            // by it.
            pending_[current_].sequence.push_back(true);
        }
    }
    void BeginFrame() override {
        current_ = 0;
        target_.BeginFrame();
    }
    // Left empty so that this extra drawing is not presented through the real renderer.
    void Present() override {}
    std::vector<std::uint8_t> ReadPixels(int& w, int& h) override { return target_.ReadPixels(w, h); }
    bool SavePNG(const std::string& path) override { return target_.SavePNG(path); }

private:
    // What a texture target was given, in its own pixels and in order.
    struct Pending {
        std::vector<DrawnText> texts;
        std::vector<DrawnBox> boxes;
        std::vector<bool> sequence;  // true: the next text, false: the next box
    };

    void Fill(Rect r, float alpha) {
        DrawnBox b;
        b.rect = Cut(r, clip_);
        b.alpha = alpha;
        Note(std::move(b));
    }
    void Note(DrawnBox b) {
        if (current_ == 0) {
            b.order = order_++;
            out_.boxes.push_back(std::move(b));
        } else {
            pending_[current_].boxes.push_back(std::move(b));
            pending_[current_].sequence.push_back(false);
        }
    }
    // A target's drawing lands on the screen where the target is drawn.
    void Land(const Pending& p, Rect dst, Rect src, float alpha) {
        // A source of 540x960 drawn at 1080x1920 gives a scale of 2 both ways, so with both
        // origins at zero {10, 20, 100, 30} lands at {20, 40, 200, 60}. An empty source falls back
        // to 1 instead of dividing by zero.
        const float sx = src.w > 0 ? dst.w / src.w : 1, sy = src.h > 0 ? dst.h / src.h : 1;
        const auto move = [&](Rect r) { return Cut({dst.x + (r.x - src.x) * sx, dst.y + (r.y - src.y) * sy, r.w * sx, r.h * sy}, clip_); };
        std::size_t text = 0, box = 0;
        for (const bool isText : p.sequence) {
            if (isText) {
                DrawnText t = p.texts[text++];
                t.box = move(t.box);
                // Font size follows the vertical scale alone.
                t.size *= sy;
                t.color.a *= alpha;
                // Orders are given on landing, not when the target was filled, so they follow the
                // sequence on the screen.
                t.order = order_++;
                out_.texts.push_back(std::move(t));
            } else {
                DrawnBox b = p.boxes[box++];
                b.rect = move(b.rect);
                b.dst = move(b.dst);
                b.alpha *= alpha;
                b.order = order_++;
                out_.boxes.push_back(std::move(b));
            }
        }
    }

    engine::Renderer& target_;
    ScreenDrawing& out_;
    // 0 stands for the screen.
    engine::TextureId current_ = 0;
    std::optional<Rect> clip_;
    // Entries stay after landing, so a texture drawn twice lands twice.
    std::map<engine::TextureId, Pending> pending_;
    std::size_t order_ = 0;
};

}  // namespace

ScreenDrawing DrawScreenWithoutTexts() {
    ScreenDrawing out;
    engine::Engine& eng = engine::Engine::Current();
    engine::Renderer& renderer = eng.GetRenderer();
    renderer.FinishPendingPictures();
    TextlessRenderer textless(renderer, out);
    textless.BeginFrame();
    // Panels draw once a frame; this second look draws them again.
    for (auto& doc : engine::SceneManager::FindObjectsOfType<engine::ui::UIDocument>())
        if (auto settings = doc->SharedSettings()) settings->ForgetRenderedFrame();
    eng.DrawScreenInto(textless);
    // The drawing may have ended on another target; ReadPixels has to read the screen.
    renderer.SetRenderTarget(0);
    out.pixels = renderer.ReadPixels(out.width, out.height);
    return out;
}

}  // namespace screenaudit
