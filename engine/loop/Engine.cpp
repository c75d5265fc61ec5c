#include "engine/loop/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/ads/AdOverlay.h"
#include "engine/assets/Resources.h"
#include "engine/async/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/ScreenFit.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/SdlSystemServices.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/ChangedAreas.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : World(options.width, options.height, options.dataPath.empty() ? DefaultDataPath() : options.dataPath),
      options_(std::move(options)) {
    MainThread::Clear();
    // Every engine can reach the system; only a window session does so unless told.
    app.system = std::make_unique<SdlSystemServices>();
    app.usesSystem = options_.render == RenderMode::Window;
    app.opensLinks = app.usesSystem;
    settings_ = std::make_unique<SettingsStore>(options_.settingsPath);
    tweens_ = std::make_unique<tween::TweenManager>();
    display_ = std::make_unique<RendererChoice>(RendererRequest{options_.render, options_.width, options_.height,
                                                                options_.title, options_.streamPictures,
                                                                options_.pictureBudgetBytes, options_.blendOnScreen});
    recorder_ = std::make_unique<RecordingRenderer>(GetRenderer());
    // What the rest of the engine needs of the renderer is handed over here: the textures that
    // Resources makes, and text measured as it will be drawn (the UI toolkit's layout).
    resources_ = Resources::UseRenderer(*this, GetRenderer());
    screen.measureText = [this](std::string_view text, float pixelSize, bool bold) {
        return GetRenderer().MeasureText(std::string(text), pixelSize, bold);
    };
    if (const TextureSize window = GetRenderer().WindowSize(); window.width > 0)
        ApplyWindowSize(window.width, window.height);
}

Engine::~Engine() {
    // Tweens stop first and silently: their callbacks may refer to the objects going away.
    tweens_->KillAllQuietly();
    DestroyEverything();
    // Hooks and the textures Resources made may hold what was made with the renderer (the shared
    // textures' cache): they go before it, hooks taken out of their lists so that a subscription
    // ended as one of them goes finds none.
    {
        const std::vector<Hook> hooks = std::move(hooks_);
        const std::vector<Hook> added = std::move(addedWhileDrawing_);
    }
    resources_.End();
    screen.measureText = nullptr;
    recorder_.reset();
    display_.reset();
    MainThread::Clear();
}

Engine& Engine::Current() { return static_cast<Engine&>(World::Current()); }

void Engine::Step(float dt) {
    World* outer = MakeCurrent(this);
    AdvanceTime(dt);
    // Waits yielded in this frame's Start and Update count from this frame's time.
    Scheduler().BeginFrame(time.time, time.unscaledTime);
    Input().BeginFrame();
    MainThread::Drain();
    RunFrameHooks();

    FrameLists& lists = Lists();
    lists.BeginFrame();
    lists.RunStarts();
    lists.RunUpdates();
    Scheduler().Tick(time.time, time.unscaledTime);
    tweens_->Tick(time.delta, time.unscaledDelta);
    lists.RunLateUpdates();
    lists.EndFrame();

    AdvanceAsyncLoads();
    Render();
    ApplyStructuralChanges();
    MakeCurrent(outer);
}

void Engine::Render() {
    // The null renderer records and compares every frame too: tests and benches see the same
    // drawing as a screen would get, with or without render hooks.
    Renderer& renderer = GetRenderer();
    // Pictures decoded since the last frame (and textures gone) change what shows them though
    // the drawing did not; what the last frame drew for the time being is drawn again.
    renderer.TakeFinishedPictures();
    const std::vector<TextureId> repainted = renderer.TakeRepaintedTextures();
    std::vector<TargetArea> forNow = renderer.TakeRedrawAreas();
    // Everything draws into a list first; the list is the whole truth of what the frame shows,
    // so comparing it with the shown one cannot miss a change, whatever made it.
    recorder_->Begin(frameDrawing_);
    recorder_->BeginFrame();
    // The enabled drawers as the drawing begins, in a list that keeps its room: a component's
    // drawing may change the world's lists or another's enabling.
    drawing_.clear();
    for (Component* c : Lists().DrawOrder())
        if (c->Enabled()) drawing_.push_back(c);
    for (Component* c : drawing_) c->Render(*recorder_);
    DrawHooks(*recorder_);

    // A screenshot draws the frame again: on accelerated renderers the screen's pixels are
    // gone once presented. Drawing done outside the frames, or read back in the middle of one,
    // also leaves the screen unlike the shown list.
    const bool screenshot = !screenshotPath_.empty();
    const bool differs = !(frameDrawing_ == shownDrawing_);
    if (!repainted.empty()) {
        for (const DrawList* list : {&frameDrawing_, &shownDrawing_})
            for (std::size_t i = 0; i < list->Size(); ++i) {
                const DrawCommand& c = (*list)[i];
                if (c.kind != DrawCommand::Kind::Texture || std::find(repainted.begin(), repainted.end(), c.texture) == repainted.end())
                    continue;
                const TextureSize target = c.target ? renderer.GetTextureSize(c.target) : TextureSize{screen.width, screen.height};
                forNow.push_back({c.target, TouchedArea(c, renderer, target)});
            }
    }
    const bool drawnElsewhere = recorder_->Flushed() || renderer.PixelChanges() != shownPixelChanges_;
    const bool unchanged = !differs && forNow.empty() && !redrawRequested_ && !showsLastFrame_ && !screenshot && !drawnElsewhere;
    if (unchanged) return;
    // A frame that shows an off-screen target before drawing into it shows the last frame's
    // picture of it: after a change one more frame brings the new picture to the screen.
    const bool showedLastFrame = showsLastFrame_;
    showsLastFrame_ = differs && frameDrawing_.ShowsATargetBeforeDrawingIt();
    const TextureSize window = renderer.WindowSize();
    const bool fillsWindow = window.width <= 0 || (window.width == screen.width && window.height == screen.height);
    frameDrawing_.DropHidden(renderer, {screen.width, screen.height}, fillsWindow);
    // Only where the frame differs, when every target still holds the last frame drawn.
    std::optional<ChangedAreas> changed;
    if (options_.partialFrames && renderer.DrawsPartialFrames() && fillsWindow && framesDrawn_ > 0 && !redrawRequested_ && !showedLastFrame &&
        !showsLastFrame_ && !screenshot && !drawnElsewhere)
        changed = FindChangedAreas(frameDrawing_, shownDrawing_, renderer, {screen.width, screen.height}, forNow);
    if (changed) {
        frameDrawing_.Replay(renderer, *changed);
        ++framesDrawnInPart_;
    } else {
        frameDrawing_.Replay(renderer);
    }
    if (screenshot && renderer.Pictures().pending > 0) {
        // A screenshot shows the pictures the frame asked for, however long they take.
        renderer.FinishPendingPictures();
        frameDrawing_.DropHidden(renderer, {screen.width, screen.height}, fillsWindow);
        frameDrawing_.Replay(renderer);
    }
    if (screenshot) {
        if (!renderer.SavePNG(screenshotPath_)) Log::Error("cannot write screenshot " + screenshotPath_);
        screenshotPath_.clear();
    }
    renderer.Present();
    std::swap(frameDrawing_, shownDrawing_);
    shownPixelChanges_ = renderer.PixelChanges();
    redrawRequested_ = false;
    ++framesDrawn_;
}

void Engine::DrawScreenInto(Renderer& renderer) {
    std::vector<Component*> drawers;
    for (Component* c : Lists().DrawOrder())
        if (c->Enabled()) drawers.push_back(c);
    for (Component* c : drawers) c->Render(renderer);
    DrawHooks(renderer);
    RequestRedraw();
}

void Engine::DrawHooks(Renderer& renderer) {
    hooksDrawing_ = true;
    for (Hook& h : hooks_) h.draw(renderer);
    hooksDrawing_ = false;
    ads::AdOverlay::Draw(*this, renderer);
    for (int id : removedWhileDrawing_) RemoveRenderHook(id);
    removedWhileDrawing_.clear();
    for (Hook& h : addedWhileDrawing_) InsertHook(std::move(h));
    addedWhileDrawing_.clear();
}

void Engine::InsertHook(Hook hook) {
    // After every hook of the same order: equal orders draw in the order they were added.
    auto at = std::upper_bound(hooks_.begin(), hooks_.end(), hook.order,
                               [](int order, const Hook& h) { return order < h.order; });
    hooks_.insert(at, std::move(hook));
}

Subscription Engine::AddRenderHook(int order, std::function<void(Renderer&)> hook) {
    const int id = nextHook_++;
    if (hooksDrawing_)
        addedWhileDrawing_.push_back({id, order, std::move(hook)});
    else
        InsertHook({id, order, std::move(hook)});
    return Subscription(life_, [this, id] { RemoveRenderHook(id); });
}

void Engine::RemoveRenderHook(int id) {
    if (std::erase_if(addedWhileDrawing_, [id](const Hook& h) { return h.id == id; }) > 0) return;
    if (hooksDrawing_) {
        removedWhileDrawing_.push_back(id);
        return;
    }
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::ApplyWindowSize(int windowWidth, int windowHeight) {
    const ScreenFit fit = FitScreenToWindow(windowWidth, windowHeight);
    if (fit.width <= 0 || fit.height <= 0) return;
    screen.safeArea = Rect{0, 0, static_cast<float>(fit.width), static_cast<float>(fit.height)};
    if (fit.width == screen.width && fit.height == screen.height) return;
    screen.width = fit.width;
    screen.height = fit.height;
    GetRenderer().SetScreenSize(fit.width, fit.height);
}

void Engine::PollWindowEvents() {
    if (!display_->Video()) return;
    for (const WindowEvent& e : TakeWindowEvents()) {
        if (e.quit) app.quitting = true;
        // The renderer knows the window's size in pixels (not in screen points).
        if (e.resized)
            if (const TextureSize window = GetRenderer().WindowSize(); window.width > 0) ApplyWindowSize(window.width, window.height);
        if (e.redraw) RequestRedraw();
        if (e.input) Input().Push(*e.input);
    }
}

int Engine::Run(int maxFrames, const std::string& screenshotPath) {
    using clock = std::chrono::steady_clock;
    const bool fixed = options_.render != RenderMode::Window;
    int frames = 0;
    auto last = clock::now();
    while (!app.quitting && (maxFrames <= 0 || frames < maxFrames)) {
        PollWindowEvents();
        if (maxFrames > 0 && frames == maxFrames - 1) screenshotPath_ = screenshotPath;
        float dt = 1.0f / 60;
        auto now = clock::now();
        if (!fixed) dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        Step(dt);
        ++frames;
        // Pace real-time runs to the target frame rate; fixed-step runs never wait.
        if (maxFrames <= 0 || !fixed) {
            const int fps = app.targetFrameRate > 0 ? app.targetFrameRate : 60;
            auto frameEnd = now + std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return frames;
}

}  // namespace engine
