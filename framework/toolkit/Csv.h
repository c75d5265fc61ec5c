#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/util/OrderedMap.h"

namespace Parvell::Util {

// One typed cell of a loaded CSV table; the column key's prefix gives the type:
// "n_" Int32, "l_" Int64, "f_" Single, "b_" Boolean, anything else the text.
using CsvValue = std::variant<std::int32_t, std::int64_t, float, bool, std::string>;
// Column key to cell, in header order.
using CsvRow = OrderedMap<std::string, CsvValue>;
// Data row index (0 = the file's third line) to row.
using CsvTable = std::map<std::int32_t, CsvRow>;

// Reads a CSV text row by row so a loader can give the frame back between rows. Line 1 is the
// header, line 2 is skipped; lines end at CR, LF or CRLF. No quoting, no trimming of keys.
class CsvReader {
public:
    explicit CsvReader(std::string text);

    // Reads the header and drops the second line; false when there is no header (empty text).
    bool ReadHeader();
    // Reads the next data row into the table; false at the end of the text. Throws
    // std::invalid_argument when a column key is shorter than two characters.
    bool ReadRow();

    const std::vector<std::string>& Keys() const { return _keys; }
    std::int32_t RowCount() const { return static_cast<std::int32_t>(_table.size()); }
    CsvTable TakeTable() { return std::move(_table); }

    // One cell by its column key: empty or unparsable text gives the column's default.
    // Numbers are read in the invariant culture.
    static CsvValue ParseValue(std::string_view key, std::string_view value);
    static CsvValue DefaultValue(std::string_view prefix);
    // The whole text at once; empty when there is no header.
    static std::optional<CsvTable> Parse(std::string text);

private:
    std::optional<std::string_view> ReadLine();

    std::string _text;
    std::size_t _pos = 0;
    std::vector<std::string> _keys;
    CsvTable _table;
};

}  // namespace Parvell::Util
