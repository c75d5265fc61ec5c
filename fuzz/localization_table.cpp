// Localisation tables ship as files that translators edit: any text must load as a table (or be
// refused with a reason), and every text in it must format with arguments of every kind, since
// a translation may put any placeholder ({0}-{6}, D/N/F formats) in any text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/LocalizationTable.h"
#include "engine/assets/TextFormat.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// Seven arguments of each kind the game passes, extremes included.
const std::vector<std::vector<engine::LocArg>>& ArgumentSets() {
    static const std::vector<std::vector<engine::LocArg>> sets{
        {0, -1, 1234567, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 7, 10000},
        {0.5, -2.25, 1e300, -1e-300, std::numeric_limits<double>::infinity(), std::nan(""), 3.0},
        {"AD", "", "{0}", "{{", "}", "\xE2\x82\xA9", "a long text with spaces"},
        {},
    };
    return sets;
}

const engine::Culture& OtherCulture() {
    static const engine::Culture culture{"xx", '.', ','};
    return culture;
}

void FormatAll(std::string_view pattern) {
    std::string problem;
    for (const auto& args : ArgumentSets()) {
        engine::FormatText(pattern, args, engine::Culture{}, &problem);
        engine::FormatText(pattern, args, OtherCulture());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::string_view text = fuzzsupport::Text(data, size);
    // The input as one translated text...
    FormatAll(text);
    // ...and as a whole table, every text of which is formatted.
    std::string error;
    if (auto table = engine::LocalizationTable::Parse(text, &error)) {
        for (const std::string& key : table->Keys()) {
            for (const char* language : {"en", "ja", "ko", ""}) {
                if (const std::string* entry = table->Find(key, language)) FormatAll(*entry);
            }
        }
    }
    return 0;
}
