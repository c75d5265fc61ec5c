// A CSV file of the loaded asset bundle, read by the loader row by row as it gives the frame
// back between rows, then its cells converted the way data assets fill their fields: any text
// must give a table (or a logged stop) and every cell a value of each field type or the
// conversion error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "framework/data/CustomParserBase.h"
#include "framework/data/Grade.h"
#include "framework/toolkit/Toolkit.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using Parvell::Core::Grade;
using Parvell::Core::Data::CustomParserBase;
using Parvell::Core::Data::FieldType;

// A data asset whose fields are one of each kind the parser converts.
class EveryField : public CustomParserBase {
public:
    void Parse(const Parvell::Util::OrderedMap<std::string, std::string>&, CustomParserBase&) override {}
    void ConvertCell(const std::string& text) {
        const FieldType types[] = {FieldType::Of<std::int32_t>(), FieldType::Of<std::string>(), FieldType::Of<float>(),
                                   FieldType::Of<std::int64_t>(), FieldType::Of<bool>(),        FieldType::Of<Grade>(),
                                   FieldType::Of<engine::Vec2>()};
        for (const auto& type : types) Try([&] { ConvertValue(text, type); });
        Try([&] { ConvertParsingValue<std::int32_t>(text); });
        Try([&] { ConvertParsingValue<Grade>(text); });
        Try([&] { ConvertParsingValue<std::string>(text); });
    }

private:
    template <class F>
    static void Try(F&& convert) {
        try {
            convert();
        } catch (const std::exception&) {
            // the asset reports the cell and keeps its default
        }
    }
};

// Runs a loading routine to its end as the scheduler would, nested loads included; frames are
// not waited for.
void RunToEnd(engine::Routine routine) {
    while (routine.MoveNext()) {
        if (const auto* nested = std::get_if<engine::WaitNested>(&routine.Current()))
            RunToEnd(engine::Routine(nested->frame));
    }
}

std::string CellText(const Parvell::Util::CsvValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
            else return std::to_string(v);
        },
        value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    using Parvell::Util::Toolkit;
    static const bool bundle = [] {
        const auto folder = fuzzsupport::TempFolder() / "assets" / "Android" / "tables";
        std::filesystem::create_directories(folder);
        Toolkit::SetStreamingAssetsPath(fuzzsupport::TempFolder() / "assets");
        RunToEnd(Toolkit::LoadAssetBundle("tables", nullptr));
        return Toolkit::LoadedAssetBundle() != nullptr;
    }();
    if (!bundle) std::abort();
    fuzzsupport::WriteFile(fuzzsupport::TempFolder() / "assets" / "Android" / "tables" / "Fuzz.csv",
                           fuzzsupport::Text(data, size));
    std::optional<Parvell::Util::CsvTable> table;
    RunToEnd(Toolkit::LoadCSV("Fuzz", [&](Parvell::Util::CsvTable t) { table = std::move(t); }));
    if (!table) return 0;
    EveryField asset;
    for (const auto& [index, row] : *table)
        for (const auto& [key, cell] : row) asset.ConvertCell(CellText(cell));
    return 0;
}
