#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/InputState.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

class GameObject;
class Component;
namespace tween {
class TweenManager;
}

enum class RenderMode {
    Null,       // no drawing at all (unit tests)
    Offscreen,  // SDL software renderer without a window (headless runs, screenshots)
    Window,     // a real window with an accelerated renderer
};

// The user's data folder for this game ($XDG_DATA_HOME/lumaro or ~/.local/share/lumaro).
std::string DefaultDataPath();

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
    // Folder for the player's files; empty = the user's data folder (XDG).
    std::string dataPath;
    // Pictures loaded with LoadPicture are decoded off the main thread and held within this
    // many bytes; false decodes them at once in full and keeps them (the way of small art).
    bool streamPictures = true;
    std::size_t pictureBudgetBytes = std::size_t{96} << 20;
};

// The whole engine state: scenes, time, input, routines, settings, renderer. One exists at a
// time; the static facades (Time, Input, SceneManager...) reach it through Current().
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // Runs one frame of dt seconds: main-thread queue, Start, Update, routines, LateUpdate,
    // drawing, then destroys and scene loads at the frame's one safe point. The frame's drawing
    // is recorded first and reaches the screen only when it differs from what the screen shows.
    void Step(float dt);
    // Frame loop with window events until Quit (or maxFrames frames when > 0). Fixed steps of
    // 1/60 s when the engine is headless, real time otherwise. Returns the frames run.
    int Run(int maxFrames = 0, const std::string& screenshotPath = "");

    RoutineScheduler& Scheduler() { return scheduler_; }
    SettingsStore& Settings() { return *settings_; }
    Renderer& GetRenderer() { return *renderer_; }
    InputState& Input() { return input_; }
    // Runs the tweens once a frame, after the routines and before LateUpdate.
    tween::TweenManager& Tweens() { return *tweens_; }
    const EngineOptions& Options() const { return options_; }

    // The window is now windowWidth x windowHeight pixels: the screen takes that size when its
    // shape is between 9:21 and 3:4 and is letterboxed at the nearest of those shapes otherwise
    // (engine/core/ScreenFit.h); its safe area becomes the whole screen. The window backend calls
    // it when the window opens and at every resize.
    void ApplyWindowSize(int windowWidth, int windowHeight);

    // Drawing hooks called after the components have drawn, in order (overlays).
    int AddRenderHook(int order, std::function<void(Renderer&)> hook);
    void RemoveRenderHook(int id);
    // Draws the next frame even if it looks the same as the last (the window was uncovered or
    // resized, or something outside the frame's drawing changed the screen).
    void RequestRedraw() { redrawRequested_ = true; }
    // Frames that reached the screen so far; an unchanged frame draws nothing and adds none.
    int FramesDrawn() const { return framesDrawn_; }

    // --- state behind the static facades ---
    struct TimeState {
        float delta = 0, unscaledDelta = 0, scale = 1;
        double time = 0, unscaledTime = 0;
        int frameCount = 0;
    } time;
    struct AppState {
        std::string version = "1.0.0";
        bool quitting = false;
        std::string lastUrl;
        std::string clipboard;
        int targetFrameRate = -1;
        std::string dataPath;
    } app;
    struct ScreenState {
        int width = 0, height = 0;
        Rect safeArea;
    } screen;

    // --- scene management (used by GameObject and SceneManager) ---
    Scene& ActiveScene() { return *activeScene_; }
    Scene& KeptScene() { return *keptScene_; }
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> SceneNames() const { return sceneOrder_; }
    void RequestLoad(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name);
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    // The drawing component drawn topmost at a screen point among those that catch the pointer
    // there (CatchesPointer), or none: the one layer a press at that point belongs to.
    Ref<Component> PointerLayerAt(Vec2 screenPoint);
    void MarkForDestroy(GameObject* object);
    void MarkForDestroy(Component* component);

private:
    void CollectComponents(std::vector<Component*>& out, bool activeOnly);
    void ApplyDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ApplySceneLoad(const std::string& name);
    void AdvanceAsyncLoads();
    void Render();
    // Active, enabled drawing components in draw order (lowest RenderOrder first, then the
    // order of the scenes and objects).
    std::vector<Component*> DrawOrder();
    void PollWindowEvents();

    EngineOptions options_;
    RoutineScheduler scheduler_;
    std::unique_ptr<tween::TweenManager> tweens_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Renderer> renderer_;
    InputState input_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* keptScene_ = nullptr;
    std::map<std::string, std::function<void()>> builders_;
    std::vector<std::string> sceneOrder_;
    std::vector<std::string> pendingLoads_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::map<int, std::pair<int, std::function<void(Renderer&)>>> hooks_;
    int nextHook_ = 1;
    std::unique_ptr<RecordingRenderer> recorder_;
    DrawList frameDrawing_;   // this frame's drawing, recorded
    DrawList shownDrawing_;   // what the screen shows
    std::uint64_t shownPixelChanges_ = 0;
    bool redrawRequested_ = true;
    bool showsLastFrame_ = false;   // the last frame drawn showed a target it drew only later
    int framesDrawn_ = 0;
    bool sdlVideo_ = false;
    std::string screenshotPath_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
