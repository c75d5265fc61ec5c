// The static facades of the engine: each reads or changes the running engine's state.
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The facades hold no state of their own. Each call asks for the current world again, so no facade
// keeps a reference that could go stale.
World& E() { return World::Current(); }
}  // namespace

float Time::DeltaTime() { return E().time.delta; }
float Time::UnscaledDeltaTime() { return E().time.unscaledDelta; }
double Time::TimeSinceStart() { return E().time.time; }
double Time::UnscaledTime() { return E().time.unscaledTime; }
int Time::FrameCount() { return E().time.frameCount; }
float Time::TimeScale() { return E().time.scale; }
// A negative scale is stored as 0, so SetTimeScale(-2) reads back as 0 while 0.5 stays as given.
// There is no upper limit.
void Time::SetTimeScale(float scale) { E().time.scale = scale < 0 ? 0 : scale; }

int Screen::Width() { return E().screen.width; }
int Screen::Height() { return E().screen.height; }
Rect Screen::SafeArea() { return E().screen.safeArea; }
ScreenOrientation Screen::Orientation() {
    // The comparison is strict, so a square screen such as 1080 x 1080 counts as portrait.
    return E().screen.width > E().screen.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}
// Leaves the safe area as it was; a caller whose safe area depends on the size must also call
// SetSafeArea.
void Screen::SetSize(int width, int height) {
    E().screen.width = width;
    E().screen.height = height;
}
void Screen::SetSafeArea(Rect area) { E().screen.safeArea = area; }

std::string Application::Version() { return E().app.version; }
void Application::SetVersion(std::string version) { E().app.version = std::move(version); }
// Only raises a flag. The call returns and the code after it still runs.
void Application::Quit() { E().app.quitting = true; }
bool Application::IsQuitting() { return E().app.quitting; }
// The address is recorded before the checks, so LastOpenedURL reports it even when links are off
// or there is no system. In those two cases the call ends there and failed is not run.
void Application::OpenURL(const std::string& url, std::function<void()> failed) {
    E().app.lastUrl = url;
    if (!E().app.opensLinks || !E().app.system) return;
    // The callback owns a copy of the address and the moved-in failed, so it does not depend on
    // the caller's arguments if it runs later.
    E().app.system->OpenLink(url, [url, failed = std::move(failed)](bool opened, const std::string& why) {
        if (opened) return;
        Log::Warning("Application: no browser opened " + url + ": " + why);
        // The callback is optional, and calling an empty std::function would throw.
        if (failed) failed();
    });
}
void Application::SetOpensLinks(bool opens) { E().app.opensLinks = opens; }
std::string Application::LastOpenedURL() { return E().app.lastUrl; }
void Application::SetClipboard(const std::string& text) {
    E().app.clipboard = text;
    // The stored copy is set first and is what GetClipboard returns, so reading back works the
    // same with usesSystem off.
    if (E().app.usesSystem && E().app.system) E().app.system->SetClipboardText(text);
}
std::string Application::GetClipboard() { return E().app.clipboard; }
void Application::SetTargetFrameRate(int fps) { E().app.targetFrameRate = fps; }
int Application::TargetFrameRate() { return E().app.targetFrameRate; }
std::string Application::PersistentDataPath() { return E().app.dataPath; }

void SceneManager::Register(const std::string& name, std::function<void()> builder) {
    E().RegisterScene(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return E().HasScene(name); }
std::vector<std::string> SceneManager::SceneNames() { return E().SceneNames(); }
void SceneManager::LoadScene(const std::string& name) { E().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return E().RequestLoadAsync(name);
}
std::string SceneManager::ActiveSceneName() { return E().ActiveScene().Name(); }
void SceneManager::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    E().ForEachActiveComponent(fn);
}

bool Input::GetKeyDown(KeyCode key) { return E().Input().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return E().Input().KeyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return E().Input().KeyUp(key); }
bool Input::AnyKeyDown() { return E().Input().AnyKeyDown(); }
int Input::TouchCount() { return E().Input().TouchCount(); }
// One touch is tracked, so any index but 0 gives a default Touch instead of failing.
Touch Input::GetTouch(int index) { return index == 0 ? E().Input().GetTouch() : Touch{}; }
// Only button 0 is tied to the pointer; the three button queries return false for any other.
bool Input::GetMouseButtonDown(int button) { return button == 0 && E().Input().PointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && E().Input().PointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && E().Input().PointerUp(); }
Vec2 Input::MousePosition() { return E().Input().PointerPosition(); }
void Input::InjectPointerDown(float x, float y) { E().Input().Push({InputState::EventType::PointerDown, {x, y}}); }
void Input::InjectPointerMove(float x, float y) { E().Input().Push({InputState::EventType::PointerMove, {x, y}}); }
void Input::InjectPointerUp(float x, float y) { E().Input().Push({InputState::EventType::PointerUp, {x, y}}); }
// The empty braces fill the position, so that the key lands in the third field.
void Input::InjectKeyDown(KeyCode key) { E().Input().Push({InputState::EventType::KeyDown, {}, key}); }
void Input::InjectKeyUp(KeyCode key) { E().Input().Push({InputState::EventType::KeyUp, {}, key}); }

}  // namespace engine
