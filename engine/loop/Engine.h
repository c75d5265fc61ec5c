#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

namespace tween {
class TweenManager;
}

// The window's size when the game opens in one (a 9:19.5 phone shape); smaller desktops get a
// smaller window of the same shape.
inline constexpr int kDefaultWindowWidth = 420;
inline constexpr int kDefaultWindowHeight = 910;

struct EngineOptions {
    RenderMode render = RenderMode::Null;
    // The screen's size in pixels; in a window, the window's first size (the screen then
    // follows the window, see Engine::ApplyWindowSize).
    int width = 1080;
    int height = 1920;
    std::string title = "Lumaro";
    // Settings file; empty keeps the settings in memory only.
    std::string settingsPath;
    // Folder for the player's files; empty = the user's data folder (engine/platform/DataPath.h).
    std::string dataPath;
    // Pictures loaded with LoadPicture are decoded off the main thread and held within this
    // many bytes; false decodes them at once in full and keeps them (the way of small art).
    bool streamPictures = true;
    std::size_t pictureBudgetBytes = std::size_t{96} << 20;
    // A frame is drawn only where it differs from the last one when the renderer keeps its
    // targets' pixels (DrawsPartialFrames); false draws every frame whole.
    bool partialFrames = true;
    // See RendererRequest::blendOnScreen.
    bool blendOnScreen = true;
};

// The running engine: the world (engine/core/World.h) stepped frame by frame with the
// main-thread queue, the tweens, the settings and the renderer. One exists at a time; the
// static facades reach it through Current().
class Engine final : public World {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine() override;

    static Engine& Current();
    static bool Exists() { return World::Exists(); }

    // Runs one frame of dt seconds: main-thread queue, frame hooks, Start, Update, routines,
    // LateUpdate, drawing, then destroys and scene loads at the frame's one safe point. The
    // frame's drawing is recorded first and reaches the screen only when it differs from what
    // the screen shows, and then, where the renderer allows, only the areas that differ are
    // drawn again.
    void Step(float dt);
    // Frame loop with window events until Quit (or maxFrames frames when > 0). Fixed steps of
    // 1/60 s when the engine is headless, real time otherwise. Returns the frames run.
    int Run(int maxFrames = 0, const std::string& screenshotPath = "");

    SettingsStore& Settings() { return *settings_; }
    Renderer& GetRenderer() { return display_->Get(); }
    // Runs the tweens once a frame, after the routines and before LateUpdate.
    tween::TweenManager& Tweens() { return *tweens_; }
    const EngineOptions& Options() const { return options_; }

    // The window is now windowWidth x windowHeight pixels: the screen takes that size when its
    // shape is between 9:21 and 3:4 and is letterboxed at the nearest of those shapes otherwise
    // (engine/core/ScreenFit.h); its safe area becomes the whole screen. The window backend calls
    // it when the window opens and at every resize.
    void ApplyWindowSize(int windowWidth, int windowHeight);

    // A drawing hook called after the components have drawn, lowest order first, then in the
    // order they were added (overlays), until the subscription ends. A hook added or ended
    // while the hooks draw joins or leaves after that frame's drawing.
    Subscription AddRenderHook(int order, std::function<void(Renderer&)> hook);
    // Draws the next frame even if it looks the same as the last (the window was uncovered or
    // resized, or something outside the frame's drawing changed the screen).
    void RequestRedraw() { redrawRequested_ = true; }
    // Draws what the screen shows now (every enabled drawer, then the render hooks) into
    // `renderer`, outside the frame loop: a second look at the screen through another renderer
    // (the screen audit's, which leaves the texts out). The next frame is drawn whole again.
    void DrawScreenInto(Renderer& renderer);
    // Frames that reached the screen so far; an unchanged frame draws nothing and adds none.
    int FramesDrawn() const { return framesDrawn_; }
    // Of those, the frames drawn only where they differed from the last one.
    int FramesDrawnInPart() const { return framesDrawnInPart_; }

private:
    struct Hook {
        int id;
        int order;
        std::function<void(Renderer&)> draw;
    };
    void Render();
    void DrawHooks(Renderer& renderer);
    void InsertHook(Hook hook);
    void RemoveRenderHook(int id);
    void PollWindowEvents();

    EngineOptions options_;
    std::unique_ptr<tween::TweenManager> tweens_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<RendererChoice> display_;
    Subscription resources_;  // the renderer handed to Resources for this engine's textures
    std::vector<Hook> hooks_;  // kept in drawing order
    // While the hooks draw, hooks added or removed join or leave after the frame's drawing.
    bool hooksDrawing_ = false;
    std::vector<Hook> addedWhileDrawing_;
    std::vector<int> removedWhileDrawing_;
    int nextHook_ = 1;
    std::vector<Component*> drawing_;  // this frame's drawers, taken from the world's draw order
    std::unique_ptr<RecordingRenderer> recorder_;
    DrawList frameDrawing_;   // this frame's drawing, recorded
    DrawList shownDrawing_;   // what the screen shows
    std::uint64_t shownPixelChanges_ = 0;
    bool redrawRequested_ = true;
    bool showsLastFrame_ = false;   // the last frame drawn showed a target it drew only later
    int framesDrawn_ = 0;
    int framesDrawnInPart_ = 0;
    std::string screenshotPath_;
    Trackable life_;   // what render hooks' subscriptions follow
};

}  // namespace engine
