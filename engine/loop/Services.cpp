// The running engine's own services behind their static facades: the tweens and the settings
// live in the engine, so the engine's layer is where the facades find them.
#include "engine/loop/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace tween {
TweenManager& TweenManager::Current() { return Engine::Current().Tweens(); }
}  // namespace tween

int Settings::GetInt(const std::string& k, int d) { return Engine::Current().Settings().GetInt(k, d); }
float Settings::GetFloat(const std::string& k, float d) { return Engine::Current().Settings().GetFloat(k, d); }
std::string Settings::GetString(const std::string& k, const std::string& d) {
    return Engine::Current().Settings().GetString(k, d);
}
void Settings::SetInt(const std::string& k, int v) { Engine::Current().Settings().SetInt(k, v); }
void Settings::SetFloat(const std::string& k, float v) { Engine::Current().Settings().SetFloat(k, v); }
void Settings::SetString(const std::string& k, const std::string& v) { Engine::Current().Settings().SetString(k, v); }
bool Settings::HasKey(const std::string& k) { return Engine::Current().Settings().HasKey(k); }
void Settings::DeleteKey(const std::string& k) { Engine::Current().Settings().DeleteKey(k); }
void Settings::DeleteAll() { Engine::Current().Settings().DeleteAll(); }
bool Settings::Save() { return Engine::Current().Settings().Save(); }

}  // namespace engine
