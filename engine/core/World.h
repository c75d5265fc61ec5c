#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/FrameLists.h"
#include "engine/core/InputState.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemServices.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class GameObject;
class Component;

// What everything in the engine uses: the scenes and their objects, the lists a frame steps,
// time, screen, input and routines. One exists at a time, inside the running engine
// (engine/loop/Engine.h); objects and the static facades (Time, Input, SceneManager...) reach
// it through Current().
class World {
public:
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    RoutineScheduler& Scheduler() { return scheduler_; }
    InputState& Input() { return input_; }
    // `hook` called once a frame, right after the main-thread queue, from the frame after this
    // one on (the next frame when called between frames) until the subscription ends.
    Subscription AddFrameHook(std::function<void()> hook);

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
        // What the system offers the application (engine/platform), handed in by the loop; none
        // for an engine without one.
        std::unique_ptr<SystemServices> system;
        bool usesSystem = false;  // a window session: the clipboard reaches the system
        bool opensLinks = false;  // OpenURL hands links to the system's opener
    } app;
    struct ScreenState {
        int width = 0, height = 0;
        Rect safeArea;
        // A text's size in pixels as the screen's renderer draws it, handed in by the loop; empty
        // without one (what lays text out then estimates).
        std::function<Vec2(std::string_view text, float pixelSize, bool bold)> measureText;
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
    // A count that moves on whenever an object or component is added, removed, activated,
    // deactivated or reordered: what is built from the hierarchy is good while it stays.
    std::uint64_t StructureChanges() const { return lists_.Changes(); }
    // Checks on the frame lists (tests, benchmarks): what they hold, brought up to date (outside
    // a frame's passes), beside what building them whole gives now; and frames that build them
    // whole at every change, the way they were stepped before the lists were kept up to date.
    FrameLists::Contents KeptLists() { return lists_.Kept(); }
    FrameLists::Contents ListsBuiltWhole() const { return lists_.BuiltWhole(); }
    void BuildListsWholeAtEveryChange(bool whole) { lists_.BuildWholeAtEveryChange(whole); }

protected:
    // A world of one empty scene (and the kept scene) on a screen of this size; it becomes the
    // current one until it goes.
    World(int width, int height, std::string dataPath);
    virtual ~World();

    // Makes `world` the current one; returns the one it replaces.
    static World* MakeCurrent(World* world);
    // A new frame of dt seconds begins.
    void AdvanceTime(float dt);
    // Calls the frame hooks (AddFrameHook), once a frame after the main-thread queue.
    void RunFrameHooks() {
        if (!frameHooks_.Empty()) frameHooks_.Invoke();
    }
    // The frame's steps over the components.
    FrameLists& Lists() { return lists_; }
    // Moves the asynchronous loads on; those allowed to finish load at the frame's safe point.
    void AdvanceAsyncLoads();
    // The frame's one safe point for structural changes: destroys, then scene loads.
    void ApplyStructuralChanges();
    // Every object leaves with its OnDisable/OnDestroy steps, newest scenes first; then the
    // scenes go (nothing may be created after).
    void DestroyEverything();

private:
    void ApplyDestroys();
    // The object and its descendants, parents before children, each marked as being destroyed.
    static std::vector<GameObject*> MarkSubtreeDestroying(GameObject* object);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ApplySceneLoad(const std::string& name);
    void Adopt(Scene& scene) { lists_.Adopt(scene); }

    RoutineScheduler scheduler_;
    InputState input_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    FrameLists lists_{scenes_};
    Scene* activeScene_ = nullptr;
    Scene* keptScene_ = nullptr;
    std::map<std::string, std::function<void()>> builders_;
    std::vector<std::string> sceneOrder_;
    std::vector<std::string> pendingLoads_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    World* previous_ = nullptr;
    CallbackList<> frameHooks_;
};

}  // namespace engine
