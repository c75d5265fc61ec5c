// Content records (albums, photos, goods, tuning values) ship as JSON files that content
// editors change: any text must read as a record or be refused with the field at fault, and a
// tuning value must convert or throw the conversion error the loader reports.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "framework/toolkit/Toolkit.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/data/RecordReader.h"

namespace {

using Parvell::Manager::RecordReader;
using Parvell::Util::Toolkit;

template <class T>
void Convert(const std::string& text) {
    try {
        Toolkit::ConvertValue<T>(text);
    } catch (const std::exception&) {
        // the loader logs it and uses the default
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::string_view text = fuzzsupport::Text(data, size);
    std::string error;
    RecordReader::ReadAlbum(text, error);
    RecordReader::ReadPhoto(text, error);
    RecordReader::ReadGoods(text, error);
    if (auto value = RecordReader::ReadGlobalValue(text, error)) {
        Convert<std::int32_t>(value->Value);
        Convert<std::int64_t>(value->Value);
        Convert<float>(value->Value);
        Convert<bool>(value->Value);
    }
    return 0;
}
