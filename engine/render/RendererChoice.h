#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class RenderMode {
    Null,       // no drawing at all (unit tests)
    Offscreen,  // SDL software renderer without a window (headless runs, screenshots)
    Window,     // a real window with an accelerated renderer
};

// What a run asks to draw on.
struct RendererRequest {
    RenderMode mode = RenderMode::Null;
    int width = 1080;
    int height = 1920;
    std::string title;
    // Pictures are decoded off the main thread within the budget; false decodes them at once.
    bool streamPictures = true;
    std::size_t pictureBudgetBytes = std::size_t{96} << 20;
    // The software renderer blends see-through pictures onto its screen itself (SdlScreenBlender);
    // false leaves every draw to SDL's own blitters, which give the same pixels.
    bool blendOnScreen = true;
};

// The renderer a run draws with, chosen once: SDL (a window, or off-screen) as asked, falling
// back with a logged error to the null renderer when SDL's video or its renderer cannot start.
// It holds SDL's video for as long as the renderer lives.
class RendererChoice {
public:
    explicit RendererChoice(const RendererRequest& request);
    ~RendererChoice();
    RendererChoice(const RendererChoice&) = delete;
    RendererChoice& operator=(const RendererChoice&) = delete;

    Renderer& Get() { return *renderer_; }
    // SDL's video runs: window events can be polled.
    bool Video() const { return video_; }
    // The null renderer was chosen: frames have nothing to show.
    bool DrawsNothing() const { return drawsNothing_; }

private:
    std::unique_ptr<Renderer> renderer_;
    bool video_ = false;
    bool drawsNothing_ = false;
};

}  // namespace engine
