#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LocArg.h"
#include "game/core/LocalType.h"

namespace Parvell::Util {

// The game's one door to the two string tables, in the selected language:
// "UILocalizationTable" (interface texts by key) and "CSVLocalizationTable" (data texts by the
// decimal text of a record's text id). A missing entry shows the English text, then the key.
class Local {
public:
    using Args = std::vector<engine::LocArg>;

    static constexpr const char* UI_TABLE = "UILocalizationTable";
    static constexpr const char* CSV_TABLE = "CSVLocalizationTable";

    Local() = delete;

    static std::string GetLocalizedString(std::string_view table, std::string_view key);
    // Fills the entry's placeholders {0}..{n} from `args` in the current culture.
    static std::string GetLocalizedSmartString(std::string_view table, std::string_view key, const Args& args);

    static std::string GetLocalizedUIString(std::string_view key);
    static std::string GetLocalizedUIString(std::string_view key, const Args& args);

    static std::string GetLocalizedCSVString(std::string_view key);
    static std::string GetLocalizedCSVString(std::string_view key, const Args& args);
    static std::string GetLocalizedCSVString(int key);
    static std::string GetLocalizedCSVString(int key, const Args& args);

    // Selects the language at the index `type`; NotSelected is refused with a warning.
    static void SetLanguage(LocalType type);
    static LocalType GetCurrentLanguage();
    // The language the age notice picks from the device: Japanese, Korean, otherwise English.
    static LocalType GetDeviceLanguage();
};

}  // namespace Parvell::Util
