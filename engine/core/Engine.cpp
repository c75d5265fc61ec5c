/*
 * Runs the game frame by frame: Step gathers the active components, runs their steps around the
 * routines and tweens, draws, and only then removes objects and switches scenes. Destroy and load
 * requests made during a frame are queued for that last stage, because the frame works on raw
 * component pointers. Slot 0 of the scene list is the kept scene that loads leave in place, and a
 * load replaces the slots after it. Render records the frame as a list and replays it to the real
 * renderer only when the screen has to change.
 */
#include "engine/core/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/async/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenFit.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// Works like a stack through previous_: the constructor puts its engine on top and the destructor
// puts the former one back, so nested engines must be destroyed in reverse order of creation.
Engine* g_current = nullptr;
}  // namespace

std::string DefaultDataPath() {
    // A variable set to empty text counts as unset. With neither variable usable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lumaro";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lumaro";
    return ".lumaro";
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = g_current;
    g_current = this;
    MainThread::Clear();
    screen.width = options_.width;
    screen.height = options_.height;
    screen.safeArea = Rect{0, 0, static_cast<float>(options_.width), static_cast<float>(options_.height)};
    app.dataPath = options_.dataPath.empty() ? DefaultDataPath() : options_.dataPath;
    settings_ = std::make_unique<SettingsStore>(options_.settingsPath);
    tweens_ = std::make_unique<tween::TweenManager>();

    if (options_.render != RenderMode::Null) {
        if (options_.render == RenderMode::Offscreen) {
            // Headless: no window system needed, software rasteriser, no per-present wait.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            // The last argument, 0, leaves a value already in the environment alone, so another
            // driver can be chosen from outside. These must be set before SDL_InitSubSystem, which
            // reads the video driver.
            setenv("SDL_RENDER_DRIVER", "software", 0);
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("cannot start video: ") + SDL_GetError() + "; drawing nothing");
        } else {
            // Recorded as soon as the subsystem is up, even if creating the renderer fails next,
            // so that the destructor balances the init with a quit.
            sdlVideo_ = true;
            auto sdl = std::make_unique<SdlRenderer>(options_);
            if (sdl->Ok())
                renderer_ = std::move(sdl);
            else
                Log::Error("cannot create a renderer; drawing nothing");
        }
    }
    // Null mode and both failures above end up here, so renderer_ is set from now on and the rest
    // of the engine uses it without a check.
    if (!renderer_) renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
    recorder_ = std::make_unique<RecordingRenderer>(*renderer_);
    if (const TextureSize window = renderer_->WindowSize(); window.width > 0) ApplyWindowSize(window.width, window.height);

    // The kept scene has to be the first entry: CollectComponents and ApplySceneLoad tell it from
    // the ordinary scenes by index 0 alone.
    auto kept = std::make_unique<Scene>("DontDestroyOnLoad", true);
    keptScene_ = kept.get();
    scenes_.push_back(std::move(kept));
    auto first = std::make_unique<Scene>("Untitled");
    activeScene_ = first.get();
    scenes_.push_back(std::move(first));
}

Engine::~Engine() {
    // Tweens stop first and silently: their callbacks may refer to the objects going away.
    tweens_->KillAllQuietly();
    // Every object leaves with its OnDisable/OnDestroy steps, newest scenes first.
    for (int pass = 0; pass < 4; ++pass) {
        // OnDisable and OnDestroy may create new objects, so the sweep repeats until it finds no
        // roots, but at most four times, which keeps objects that respawn each other from holding
        // up the exit forever.
        bool any = false;
        for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
            for (GameObject* root : (*it)->RootObjects()) {
                DestroyNow(root);
                any = true;
            }
        }
        if (!any) break;
    }
    scenes_.clear();
    // The recorder was built over *renderer_ and goes first; the renderer in turn has to go before
    // the video subsystem it draws with is shut down.
    recorder_.reset();
    renderer_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    MainThread::Clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::CollectComponents(std::vector<Component*>& out, bool activeOnly) {
    auto visit = [&](Scene& scene) {
        for (auto& o : scene.objects_) {
            if (o->destroying_ || (activeOnly && !o->ActiveInHierarchy())) continue;
            for (auto& c : o->components_)
                if (!c->destroying_) out.push_back(c.get());
        }
    };
    // The kept scene is visited last, so its components update after the others and, through the
    // stable sort in DrawOrder, are drawn on top of those with an equal RenderOrder.
    for (std::size_t i = 1; i < scenes_.size(); ++i) visit(*scenes_[i]);
    visit(*scenes_[0]);
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<Component*> all;
    CollectComponents(all, true);
    for (Component* c : all) fn(*c);
}

void Engine::Step(float dt) {
    // Code called during the step finds this engine through Current(), even if another was created
    // later; the former one is put back at the end.
    Engine* outer = g_current;
    g_current = this;
    time.unscaledDelta = dt;
    // With dt 0.02 and scale 0.5, delta is 0.01 while unscaledDelta stays 0.02; a scale of 0 stops
    // scaled time only.
    time.delta = dt * time.scale;
    time.unscaledTime += dt;
    time.time += static_cast<double>(dt) * time.scale;
    ++time.frameCount;
    // Waits yielded in this frame's Start and Update count from this frame's time.
    scheduler_.BeginFrame(time.time, time.unscaledTime);

    input_.BeginFrame();
    MainThread::Drain();

    // Raw pointers are safe for the whole frame: removal only happens at the safe point below.
    std::vector<Component*> frame;
    // A snapshot: components created by the steps below get their Start and Update from the next
    // frame on. Render gathers its own list, so such a component may be drawn before its Start.
    CollectComponents(frame, true);
    for (Component* c : frame) {
        // The state is tested again for each component, since an earlier Start in this loop may
        // have disabled, deactivated or destroyed a later one. A component skipped here is tried
        // again next frame.
        if (c->started_ || !c->awoken_ || !c->enabled_ || c->IsDestroying() || !c->gameObject_->ActiveInHierarchy())
            continue;
        c->started_ = true;
        c->Start();
    }
    for (Component* c : frame)
        if (c->started_ && c->enabled_ && !c->IsDestroying() && c->gameObject_->ActiveInHierarchy()) c->Update();
    // Routines and then tweens advance between the two update passes, so LateUpdate sees where
    // both have moved things in this frame.
    scheduler_.Tick(time.time, time.unscaledTime);
    tweens_->Tick(time.delta, time.unscaledDelta);
    for (Component* c : frame)
        if (c->started_ && c->enabled_ && !c->IsDestroying() && c->gameObject_->ActiveInHierarchy()) c->LateUpdate();

    AdvanceAsyncLoads();
    // Objects marked for destruction still exist at this point, but CollectComponents leaves them
    // out, so they vanish from the picture in the frame that destroyed them.
    Render();

    // The frame's one safe point for structural changes.
    ApplyDestroys();
    while (!pendingLoads_.empty()) {
        // Copied and taken off the queue before loading, because the scene's builder may request
        // another load. That one is appended and applied in this same loop, so the last request
        // decides which scene remains.
        auto name = pendingLoads_.front();
        pendingLoads_.erase(pendingLoads_.begin());
        ApplySceneLoad(name);
        ApplyDestroys();
    }
    // Loads activated in this frame had their scenes built by the loop above, so 1 and done are
    // reported only once the scene is there. Callers still see the result after the list drops its
    // share.
    for (auto& op : asyncLoads_)
        if (op->activating_) {
            op->progress_ = 1;
            op->done_ = true;
        }
    std::erase_if(asyncLoads_, [](auto& op) { return op->done_; });
    g_current = outer;
}

void Engine::AdvanceAsyncLoads() {
    for (auto& op : asyncLoads_) {
        if (op->activating_) continue;
        // Loading "work" takes a few frames; then it waits at 0.9 for permission.
        op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        // Progress goes 0.3, 0.6, 0.9, so an allowed load is queued on the third call and applied
        // at the end of that frame. One held back stays at 0.9 and is tested again every frame.
        if (op->progress_ >= 0.9f && op->allow_) {
            op->activating_ = true;
            pendingLoads_.push_back(op->scene_);
        }
    }
}

void Engine::Render() {
    // Without a screen and without hooks not even the components' Render is called; a single hook
    // is enough for frames to be recorded in full.
    if (dynamic_cast<NullRenderer*>(renderer_.get()) && hooks_.empty()) return;
    // Pictures decoded since the last frame change the screen though the drawing did not.
    if (renderer_->TakeFinishedPictures()) RequestRedraw();
    // Everything draws into a list first; the list is the whole truth of what the frame shows,
    // so comparing it with the shown one cannot miss a change, whatever made it.
    recorder_->Begin(frameDrawing_);
    recorder_->BeginFrame();
    for (Component* c : DrawOrder()) c->Render(*recorder_);
    // The hooks are copied out first, so one of them may add or remove hooks while running; a
    // removed one can still run for the rest of this frame. They draw after all components, lower
    // order first.
    std::vector<std::pair<int, std::function<void(Renderer&)>>> hooks;
    for (auto& [id, h] : hooks_) hooks.push_back(h);
    std::stable_sort(hooks.begin(), hooks.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& h : hooks) h.second(*recorder_);

    // A screenshot draws the frame again: on accelerated renderers the screen's pixels are
    // gone once presented. Drawing done outside the frames, or read back in the middle of one,
    // also leaves the screen unlike the shown list.
    const bool screenshot = !screenshotPath_.empty();
    const bool differs = !(frameDrawing_ == shownDrawing_);
    // The lists alone are not enough: a redraw request, a late off-screen target, a screenshot, a
    // flush during recording or pixels changed outside the frames each force a replay even when
    // both lists are equal.
    const bool unchanged = !differs && !redrawRequested_ && !showsLastFrame_ && !screenshot && !recorder_->Flushed() &&
                           renderer_->PixelChanges() == shownPixelChanges_;
    if (unchanged) return;
    // A frame that shows an off-screen target before drawing into it shows the last frame's
    // picture of it: after a change one more frame brings the new picture to the screen.
    showsLastFrame_ = differs && frameDrawing_.ShowsATargetBeforeDrawingIt();
    const TextureSize window = renderer_->WindowSize();
    const bool fillsWindow = window.width <= 0 || (window.width == screen.width && window.height == screen.height);
    frameDrawing_.DropHidden(*renderer_, {screen.width, screen.height}, fillsWindow);
    frameDrawing_.Replay(*renderer_);
    if (screenshot && renderer_->Pictures().pending > 0) {
        // A screenshot shows the pictures the frame asked for, however long they take.
        renderer_->FinishPendingPictures();
        frameDrawing_.DropHidden(*renderer_, {screen.width, screen.height}, fillsWindow);
        frameDrawing_.Replay(*renderer_);
    }
    if (screenshot) {
        if (!renderer_->SavePNG(screenshotPath_)) Log::Error("cannot write screenshot " + screenshotPath_);
        // Saving comes before Present, while the pixels can still be read. The path is cleared
        // after a failure too, so writing is tried once and not on every later frame.
        screenshotPath_.clear();
    }
    renderer_->Present();
    // The list just shown becomes the one the next frame is compared with, and the older list is
    // handed back for recording.
    std::swap(frameDrawing_, shownDrawing_);
    // Read after the replay, so that this frame's own drawing does not count as an outside change
    // next time.
    shownPixelChanges_ = renderer_->PixelChanges();
    redrawRequested_ = false;
    ++framesDrawn_;
}

std::vector<Component*> Engine::DrawOrder() {
    std::vector<Component*> drawers;
    std::vector<Component*> frame;
    CollectComponents(frame, true);
    for (Component* c : frame)
        if (c->enabled_ && c->WantsRender()) drawers.push_back(c);
    std::stable_sort(drawers.begin(), drawers.end(),
                     [](Component* a, Component* b) { return a->RenderOrder() < b->RenderOrder(); });
    return drawers;
}

Ref<Component> Engine::PointerLayerAt(Vec2 screenPoint) {
    // Whatever is drawn last at the point is what the player touches.
    const std::vector<Component*> drawers = DrawOrder();
    // Asked from the top down, and the first to accept wins: of drawers with orders 0, 5 and 5,
    // the second 5 is asked first and the 0 last.
    for (auto it = drawers.rbegin(); it != drawers.rend(); ++it)
        if ((*it)->CatchesPointer(screenPoint)) return (*it)->Self<Component>();
    return {};
}

int Engine::AddRenderHook(int order, std::function<void(Renderer&)> hook) {
    const int id = nextHook_++;
    hooks_[id] = {order, std::move(hook)};
    return id;
}

void Engine::RemoveRenderHook(int id) { hooks_.erase(id); }

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    // Registering a name again replaces its builder but keeps its first place in sceneOrder_.
    if (!builders_.count(name)) sceneOrder_.push_back(name);
    builders_[name] = std::move(builder);
}

void Engine::RequestLoad(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("unknown scene \"" + name + "\"");
        return;
    }
    pendingLoads_.push_back(name);
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("unknown scene \"" + name + "\"");
        // Callers get null for an unknown name, not an operation that never finishes, and have to
        // check for it.
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(name);
    asyncLoads_.push_back(op);
    return op;
}

void Engine::ApplySceneLoad(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    Scene* next = scene.get();
    std::vector<std::unique_ptr<Scene>> old;
    // Starts at 1 to leave the kept scene in place. The old scenes stay owned by this local list
    // until their objects have been torn down.
    for (std::size_t i = 1; i < scenes_.size(); ++i) old.push_back(std::move(scenes_[i]));
    scenes_.resize(1);
    scenes_.push_back(std::move(scene));
    activeScene_ = next;
    for (auto& s : old) {
        // Objects created while the old scene is torn down land in the new one.
        for (GameObject* root : s->RootObjects()) DestroyNow(root);
        for (auto& o : s->objects_) {
            // DestroyNow finds an object's owner through scene_, so the pointer must move together
            // with the ownership; otherwise it would refer to a scene freed by old.clear().
            o->scene_ = next;
            next->objects_.push_back(std::move(o));
        }
    }
    old.clear();
    // Both request methods turn away names that HasScene does not know. Here operator[] would
    // insert an empty function for a missing name, and calling that throws.
    builders_[name]();
}

void Engine::MarkForDestroy(GameObject* object) {
    if (object->destroying_) return;
    std::vector<GameObject*> subtree{object};
    // Walked by index because push_back may move the vector's storage. The whole subtree is marked
    // at once, but only its top is queued, since DestroyNow gathers the children again itself.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (GameObject* child : subtree[i]->transform_.children_) subtree.push_back(child);
    }
    pendingObjectDestroys_.emplace_back(object);
}

void Engine::MarkForDestroy(Component* component) {
    if (component->destroying_) return;
    component->destroying_ = true;
    pendingComponentDestroys_.emplace_back(component);
}

void Engine::ApplyDestroys() {
    // OnDestroy steps may destroy more: repeat until nothing is pending.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // Taken out before the walk, so steps that destroy more add to a fresh list and not to the
        // one being iterated.
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        // The queue holds weak handles: an object already freed along with its parent reads as
        // null and is skipped, as is a queued component below whose object went in this loop.
        for (auto& ref : objects)
            if (auto* o = ref.Get()) DestroyNow(o);
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& ref : components)
            if (auto* c = ref.Get()) DestroyComponentNow(c);
    }
}

void Engine::DestroyNow(GameObject* object) {
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (GameObject* child : subtree[i]->transform_.children_) subtree.push_back(child);
    }
    // Handles rather than pointers, because an OnDisable or OnDestroy may lead to another
    // component of the list being freed before its turn.
    std::vector<Ref<Component>> comps;
    for (GameObject* o : subtree)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        scheduler_.StopAllOwnedBy(c);
        if (c->enableCalled_) {
            // Cleared before the call, so an OnDisable that disables its own component does not
            // run a second time.
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    // A pass of its own: the whole subtree has had its OnDisable before the first OnDestroy, and
    // nothing has been freed by this call yet, so components can still reach each other. Those
    // that never had Awake get no OnDestroy.
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    // The parent stays alive, so it must drop its raw pointer to this child before the child is
    // freed.
    if (GameObject* parent = object->transform_.parent_) std::erase(parent->transform_.children_, object);
    object->transform_.parent_ = nullptr;
    // Free children before parents, each from the scene that owns it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        auto& list = o->scene_->objects_;
        auto found = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
        if (found != list.end()) {
            // Moved out and erased before being freed, so the scene's list no longer holds the
            // entry while the object's destructor runs.
            auto owned = std::move(*found);
            list.erase(found);
            owned.reset();
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    // The same sequence as in DestroyNow for one component, whose object lives on; routines stop
    // first so that none resumes on a component being taken down.
    scheduler_.StopAllOwnedBy(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    auto& list = c->gameObject_->components_;
    auto found = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (found != list.end()) {
        auto owned = std::move(*found);
        list.erase(found);
    }
}

void Engine::ApplyWindowSize(int windowWidth, int windowHeight) {
    const ScreenFit fit = FitScreenToWindow(windowWidth, windowHeight);
    // A fit without area is ignored and the last usable size stays. The safe area is reset even
    // when the size is unchanged, while the renderer is told only of a real change.
    if (fit.width <= 0 || fit.height <= 0) return;
    screen.safeArea = Rect{0, 0, static_cast<float>(fit.width), static_cast<float>(fit.height)};
    if (fit.width == screen.width && fit.height == screen.height) return;
    screen.width = fit.width;
    screen.height = fit.height;
    renderer_->SetScreenSize(fit.width, fit.height);
}

void Engine::PollWindowEvents() {
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Only sets the flag; Run tests it at the top of its loop, so the current frame is
            // still completed.
            case SDL_QUIT: app.quitting = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The renderer knows the window's size in pixels (not in screen points).
                    if (const TextureSize window = renderer_->WindowSize(); window.width > 0)
                        ApplyWindowSize(window.width, window.height);
                }
                // The window system may have lost what the window showed.
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: RequestRedraw(); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input_.Push({InputState::EventType::PointerDown, {float(e.button.x), float(e.button.y)}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input_.Push({InputState::EventType::PointerUp, {float(e.button.x), float(e.button.y)}});
                break;
            case SDL_MOUSEMOTION:
                input_.Push({InputState::EventType::PointerMove, {float(e.motion.x), float(e.motion.y)}});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so a held key gives one KeyDown until it is released.
                if (e.key.repeat) break;
                KeyCode k = KeyCode::None;
                // Scancodes name physical positions, so the W, A, S, D cluster stays in place on
                // other keyboard layouts.
                switch (e.key.keysym.scancode) {
                    case SDL_SCANCODE_ESCAPE:
                    case SDL_SCANCODE_AC_BACK: k = KeyCode::Escape; break;
                    case SDL_SCANCODE_LEFT: k = KeyCode::Left; break;
                    case SDL_SCANCODE_RIGHT: k = KeyCode::Right; break;
                    case SDL_SCANCODE_UP: k = KeyCode::Up; break;
                    case SDL_SCANCODE_DOWN: k = KeyCode::Down; break;
                    case SDL_SCANCODE_SPACE: k = KeyCode::Space; break;
                    case SDL_SCANCODE_RETURN: k = KeyCode::Return; break;
                    case SDL_SCANCODE_BACKSPACE: k = KeyCode::Backspace; break;
                    case SDL_SCANCODE_TAB: k = KeyCode::Tab; break;
                    case SDL_SCANCODE_A: k = KeyCode::A; break;
                    case SDL_SCANCODE_D: k = KeyCode::D; break;
                    case SDL_SCANCODE_S: k = KeyCode::S; break;
                    case SDL_SCANCODE_W: k = KeyCode::W; break;
                    default: break;
                }
                if (k != KeyCode::None)
                    input_.Push({e.type == SDL_KEYDOWN ? InputState::EventType::KeyDown : InputState::EventType::KeyUp,
                                 {},
                                 k});
                break;
            }
            default: break;
        }
    }
}

int Engine::Run(int maxFrames, const std::string& screenshotPath) {
    using clock = std::chrono::steady_clock;
    // Outside a window each frame advances by exactly 1/60 second, whatever the real time, so
    // results do not depend on the machine's speed.
    const bool fixed = options_.render != RenderMode::Window;
    int frames = 0;
    auto last = clock::now();
    while (!app.quitting && (maxFrames <= 0 || frames < maxFrames)) {
        PollWindowEvents();
        // With maxFrames 10 this is the frame at index 9. A run without a limit, or one that quits
        // earlier, takes no screenshot.
        if (maxFrames > 0 && frames == maxFrames - 1) screenshotPath_ = screenshotPath;
        float dt = 1.0f / 60;
        auto now = clock::now();
        // The cap keeps a stall from becoming one huge step: after a pause of 2 seconds the game
        // moves on by 0.1.
        if (!fixed) dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        Step(dt);
        ++frames;
        // Pace real-time runs to the target frame rate; fixed-step runs never wait.
        if (maxFrames <= 0 || !fixed) {
            const int fps = app.targetFrameRate > 0 ? app.targetFrameRate : 60;
            // Counted from the start of the frame, so the work already done is part of the budget:
            // at 60 fps that is 16666 microseconds, and a frame that took longer does not sleep. A
            // fixed-step run without a frame limit is paced here too.
            auto frameEnd = now + std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return frames;
}

}  // namespace engine
