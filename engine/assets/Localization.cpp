/*
 * Keeps the selected language, the loaded tables and the problems already reported in one static
 * state, and answers text requests from it. A request goes through Lookup, which gets the table
 * (reading it from disk on first use), tries the selected language and then the first one in the
 * list. The public methods return the key when that yields nothing, and the smart variant passes a
 * found text on to FormatText with the selected culture.
 */
#include "engine/assets/Localization.h"

#include <SDL.h>

#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

struct State {
    int selected = 0;
    // Owns the tables. Replacing or clearing one destroys it, so pointers from GetTable and texts
    // found in that table must not be kept across AddTable or Reset.
    std::map<std::string, std::unique_ptr<LocalizationTable>, std::less<>> tables;
    // Names that did not load; they are not tried on disk again until Reset.
    std::set<std::string, std::less<>> failedTables;
    // Holds two kinds of id: "table/key/language" for a missing text and "format/table/key" for a
    // formatting problem.
    std::set<std::string, std::less<>> reportedMisses;
    std::optional<std::string> deviceLocaleOverride;
};

State& S() {
    static State state;
    return state;
}

// Runs parallel to AvailableLanguages: one index selects from both lists, so their order and
// length must match.
const std::vector<Culture>& Cultures() {
    static const std::vector<Culture> cultures = {{"en", ',', '.'}, {"ja", ',', '.'}, {"ko", ',', '.'}};
    return cultures;
}

const std::string* Lookup(std::string_view tableName, std::string_view key) {
    const LocalizationTable* table = Localization::GetTable(tableName);
    if (!table) return nullptr;
    const auto& languages = Localization::AvailableLanguages();
    // Needs no range check, because SetSelectedLanguage refuses an index outside the list and
    // Reset goes back to 0.
    const std::string& language = languages[static_cast<std::size_t>(Localization::SelectedLanguage())];
    if (const std::string* text = table->Find(key, language)) return text;
    // The language is part of the id, so a key missing in both "ja" and "ko" is reported once for
    // each.
    std::string id = std::string(tableName) + "/" + std::string(key) + "/" + language;
    // With English selected this repeats the search that just failed, so the fallback is null and
    // the caller shows the key.
    const std::string* fallback = table->Find(key, languages.front());
    if (S().reportedMisses.insert(id).second) {
        Log::Warning("Localization: no " + language + " text for '" + std::string(key) + "' in " +
                     std::string(tableName) + (fallback ? ", using English" : ", showing the key"));
    }
    return fallback;
}

}  // namespace

const std::vector<std::string>& Localization::AvailableLanguages() {
    static const std::vector<std::string> languages = {"en", "ja", "ko"};
    return languages;
}

int Localization::SelectedLanguage() { return S().selected; }

void Localization::SetSelectedLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(AvailableLanguages().size())) {
        Log::Warning("Localization: no language at index " + std::to_string(index) + ", keeping " +
                     AvailableLanguages()[static_cast<std::size_t>(S().selected)]);
        return;
    }
    S().selected = index;
}

const Culture& Localization::CurrentCulture() { return Cultures()[static_cast<std::size_t>(S().selected)]; }

const LocalizationTable* Localization::GetTable(std::string_view name) {
    auto& state = S();
    // Tables loaded here are filed under the requested name, whatever "name" the JSON holds;
    // AddTable files them under the table's own name.
    if (auto it = state.tables.find(name); it != state.tables.end()) return it->second.get();
    if (state.failedTables.count(name)) return nullptr;
    const std::string path = "Localization/" + std::string(name);
    std::optional<std::string> text;
    if (auto file = Resources::Resolve(path, {".json"})) text = Resources::ReadFile(*file);
    std::string error;
    std::optional<LocalizationTable> table;
    if (text) table = LocalizationTable::Parse(*text, &error);
    if (!table) {
        Log::Error("Localization: cannot load table " + std::string(name) + " from " + path + ".json" +
                   (error.empty() ? "" : ": " + error));
        state.failedTables.emplace(name);
        return nullptr;
    }
    // A parse can succeed and still fill `error` with the entries it skipped; the rest of the
    // table is used.
    if (!error.empty()) Log::Warning("Localization: table " + std::string(name) + ": " + error);
    auto owned = std::make_unique<LocalizationTable>(std::move(*table));
    auto* raw = owned.get();
    state.tables.emplace(std::string(name), std::move(owned));
    return raw;
}

void Localization::AddTable(LocalizationTable table) {
    auto& state = S();
    // Copied before the table is moved from below.
    std::string name = table.Name();
    state.failedTables.erase(name);
    state.tables[name] = std::make_unique<LocalizationTable>(std::move(table));
}

std::string Localization::GetString(std::string_view table, std::string_view key) {
    const std::string* text = Lookup(table, key);
    return text ? *text : std::string(key);
}

std::string Localization::GetSmartString(std::string_view table, std::string_view key,
                                         const std::vector<LocArg>& args) {
    const std::string* text = Lookup(table, key);
    if (!text) return std::string(key);
    std::string problem;
    std::string out = FormatText(*text, args, CurrentCulture(), &problem);
    // A formatting problem is only logged; the text FormatText produced is still returned.
    if (!problem.empty()) {
        std::string id = "format/" + std::string(table) + "/" + std::string(key);
        if (S().reportedMisses.insert(id).second)
            Log::Warning("Localization: '" + std::string(key) + "' in " + std::string(table) + ": " + problem);
    }
    return out;
}

// Leaves the device locale override in place, so a test that set one must remove it separately.
void Localization::Reset() {
    auto& state = S();
    state.selected = 0;
    state.tables.clear();
    state.failedTables.clear();
    state.reportedMisses.clear();
}

// Compares the whole part before the first separator, ignoring case: "ja_JP.UTF-8" becomes "ja"
// and gives Japanese, "KO-kr" gives Korean, while "jam" gives Other. The "C" and "POSIX" locales
// count as English.
SystemLanguage Localization::LanguageOfLocale(std::string_view locale) {
    if (locale.empty()) return SystemLanguage::English;
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code.push_back(lower(c));
    }
    if (code == "ja") return SystemLanguage::Japanese;
    if (code == "ko") return SystemLanguage::Korean;
    if (code == "en" || code == "c" || code == "posix") return SystemLanguage::English;
    return SystemLanguage::Other;
}

void Localization::SetDeviceLocaleOverride(std::optional<std::string> locale) {
    S().deviceLocaleOverride = std::move(locale);
}

SystemLanguage Localization::DeviceLanguage() {
    if (S().deviceLocaleOverride) return LanguageOfLocale(*S().deviceLocaleOverride);
    // Only the first preferred locale is consulted. SDL hands over an array that the caller frees,
    // and the language text lies inside it, so it is mapped before SDL_free.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::English;
    SystemLanguage result = SystemLanguage::English;
    if (locales[0].language) result = LanguageOfLocale(locales[0].language);
    SDL_free(locales);
    return result;
}

}  // namespace engine
