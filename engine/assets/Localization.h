#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LocArg.h"
#include "engine/assets/LocalizationTable.h"
#include "engine/assets/TextFormat.h"

namespace engine {

// The device's language, as far as the game cares.
enum class SystemLanguage { English, Japanese, Korean, Other };

// The localisation system: string tables found by name, the list of available languages in a
// fixed order (English, Japanese, Korean), the selected language, and argument substitution in
// that language's culture. Tables load on first use from "Localization/<name>.json" under the
// assets folder. Main thread only.
//
// A missing entry falls back to the English text, then to the key itself; each miss is logged
// once as a warning.
class Localization {
public:
    // Language codes in their fixed order; an index into this list selects a language.
    static const std::vector<std::string>& AvailableLanguages();
    static int SelectedLanguage();
    // Selects the language at `index`; an index outside the list is refused with a warning.
    static void SetSelectedLanguage(int index);

    // The table of that name, loading it when needed; null (logged once) when it cannot load.
    static const LocalizationTable* GetTable(std::string_view name);
    // Installs or replaces a table (tests, tools).
    static void AddTable(LocalizationTable table);

    static std::string GetString(std::string_view table, std::string_view key);
    static std::string GetSmartString(std::string_view table, std::string_view key, const std::vector<LocArg>& args);
    // The culture of the selected language.
    static const Culture& CurrentCulture();

    // Drops every table and selects English again (tests).
    static void Reset();

    // The device language from the system's preferred locales; no locale at all is English.
    static SystemLanguage DeviceLanguage();
    // Pretends the device reports this locale ("ja_JP", "ko-KR", ""); none restores the system.
    static void SetDeviceLocaleOverride(std::optional<std::string> locale);
    // Maps a locale text to a language: "ja..." Japanese, "ko..." Korean, "" English, else Other.
    static SystemLanguage LanguageOfLocale(std::string_view locale);
};

}  // namespace engine
