// Style sheets ship as files that modders and translators may edit: any text must parse
// (or be logged as broken) without crashing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/ui/StyleSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;  // broken sheets are logged; keep the fuzzer's output readable
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ui::StyleSheet::Parse(text, "fuzz.uss");
    engine::ui::ParseSelector(text);
    engine::ui::ParseDeclarationBlock(text);   // a style attribute
    engine::ui::ParseColor(text);
    return 0;
}
