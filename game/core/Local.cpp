/*
 * Forwards text and language requests to the engine's localisation and holds no state of its own.
 * The UI and CSV overloads fix the table name, then go through the two general lookups: calls
 * without arguments take the plain one, calls with arguments the smart one.
 */
#include "game/core/Local.h"

#include "engine/assets/Localization.h"
#include "engine/base/Log.h"

namespace Parvell::Util {

std::string Local::GetLocalizedString(std::string_view table, std::string_view key) {
    return engine::Localization::GetString(table, key);
}

std::string Local::GetLocalizedSmartString(std::string_view table, std::string_view key, const Args& args) {
    return engine::Localization::GetSmartString(table, key, args);
}

std::string Local::GetLocalizedUIString(std::string_view key) { return GetLocalizedString(UI_TABLE, key); }

std::string Local::GetLocalizedUIString(std::string_view key, const Args& args) {
    return GetLocalizedSmartString(UI_TABLE, key, args);
}

std::string Local::GetLocalizedCSVString(std::string_view key) { return GetLocalizedString(CSV_TABLE, key); }

std::string Local::GetLocalizedCSVString(std::string_view key, const Args& args) {
    return GetLocalizedSmartString(CSV_TABLE, key, args);
}

// Table keys are text, so id 1001 is looked up as "1001".
std::string Local::GetLocalizedCSVString(int key) { return GetLocalizedString(CSV_TABLE, std::to_string(key)); }

std::string Local::GetLocalizedCSVString(int key, const Args& args) {
    return GetLocalizedSmartString(CSV_TABLE, std::to_string(key), args);
}

void Local::SetLanguage(LocalType type) {
    // NotSelected is 3, one past Korean, so it must stop here before the cast below passes it on
    // as a language index.
    if (type == LocalType::NotSelected) {
        engine::Log::Warning("Local: NotSelected is not a language; the language stays as it is");
        return;
    }
    engine::Localization::SetSelectedLanguage(static_cast<int>(type));
}

LocalType Local::GetCurrentLanguage() { return static_cast<LocalType>(engine::Localization::SelectedLanguage()); }

// Reads the device's language without selecting it; a caller that wants it applied passes the
// result to SetLanguage.
LocalType Local::GetDeviceLanguage() {
    switch (engine::Localization::DeviceLanguage()) {
        case engine::SystemLanguage::Japanese: return LocalType::Japanese;
        case engine::SystemLanguage::Korean: return LocalType::Korean;
        default: return LocalType::English;
    }
}

}  // namespace Parvell::Util
