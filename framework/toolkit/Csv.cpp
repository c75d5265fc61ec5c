/*
 * Turns CSV text into typed rows, moving one position forward through a text the reader owns.
 * ReadHeader must come first, because its keys decide how many cells a row has and which type each
 * gets. TakeTable moves the result out, so it belongs at the end.
 */
#include "framework/toolkit/Csv.h"

#include <stdexcept>

#include "framework/util/Number.h"

namespace Parvell::Util {
namespace {

// The parts are views into line and live only as long as its text. Empty parts are kept: "a,,b"
// gives three, and an empty line gives one.
std::vector<std::string_view> SplitComma(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto comma = line.find(',', start);
        parts.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

CsvReader::CsvReader(std::string text) : _text(std::move(text)) {}

std::optional<std::string_view> CsvReader::ReadLine() {
    // A line break at the very end of the text therefore adds no extra empty line.
    if (_pos >= _text.size()) return std::nullopt;
    const std::string_view all(_text);
    const auto end = all.find_first_of("\r\n", _pos);
    if (end == std::string_view::npos) {
        const auto line = all.substr(_pos);
        _pos = _text.size();
        return line;
    }
    const auto line = all.substr(_pos, end - _pos);
    _pos = end + 1;
    // CR and LF together count as one end; otherwise each CRLF would be followed by a false empty
    // line.
    if (all[end] == '\r' && _pos < all.size() && all[_pos] == '\n') ++_pos;
    return line;
}

bool CsvReader::ReadHeader() {
    const auto header = ReadLine();
    if (!header || header->empty()) return false;
    _keys.clear();
    for (auto key : SplitComma(*header)) _keys.emplace_back(key);
    // The result is ignored, so a text with only a header is valid and has no rows.
    ReadLine();  // the second line is a comment line
    return true;
}

bool CsvReader::ReadRow() {
    // Only the end of the text stops reading; a blank line between rows becomes a row of default
    // values.
    const auto line = ReadLine();
    if (!line) return false;
    const auto cells = SplitComma(*line);
    CsvRow row;
    // The header sets the width: missing cells count as empty and get defaults, surplus cells are
    // dropped.
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const std::string_view cell = i < cells.size() ? cells[i] : std::string_view{};
        row.Set(_keys[i], ParseValue(_keys[i], cell));  // a repeated key: the later column stands
    }
    // The size before insertion is the index, so rows count 0, 1, 2 without gaps. The row is built
    // completely first, so a throwing key leaves the table unchanged.
    _table.emplace(static_cast<std::int32_t>(_table.size()), std::move(row));
    return true;
}

CsvValue CsvReader::DefaultValue(std::string_view prefix) {
    if (prefix == "n_") return std::int32_t{0};
    if (prefix == "l_") return std::int64_t{0};
    if (prefix == "f_") return 0.0f;
    if (prefix == "b_") return false;
    return std::string();
}

CsvValue CsvReader::ParseValue(std::string_view key, std::string_view value) {
    if (key.size() < 2)
        throw std::invalid_argument("CSV column key '" + std::string(key) + "' is shorter than two characters.");
    const std::string_view prefix = key.substr(0, 2);
    if (value.empty()) return DefaultValue(prefix);
    if (prefix == "n_") {
        // A failed parse falls through to the default at the end, as for the other number types.
        if (auto v = Number::ParseInt32(value, NumberStyles::Integer)) return *v;
    } else if (prefix == "l_") {
        if (auto v = Number::ParseInt64(value, NumberStyles::Integer)) return *v;
    } else if (prefix == "f_") {
        if (auto v = Number::ParseFloat(value, NumberStyles::Float | NumberStyles::AllowThousands)) return *v;
    } else if (prefix == "b_") {
        // Only the exact text "1" is true; "true" gives false.
        return value == "1";
    } else {
        return std::string(value);
    }
    return DefaultValue(prefix);
}

std::optional<CsvTable> CsvReader::Parse(std::string text) {
    CsvReader reader(std::move(text));
    if (!reader.ReadHeader()) return std::nullopt;
    while (reader.ReadRow()) {
    }
    return reader.TakeTable();
}

}  // namespace Parvell::Util
