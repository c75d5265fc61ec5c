// CSV tables come from asset bundles and the data folder: any text must read as a table (or
// throw the header error the loader logs), whatever its line ends, columns and cells.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "framework/toolkit/Csv.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    try {
        Parvell::Util::CsvReader::Parse(std::string(fuzzsupport::Text(data, size)));
    } catch (const std::invalid_argument&) {
        // a column key shorter than two characters: the loader reports it and hands out nothing
    }
    return 0;
}
