/*
 * Fills patterns in a single pass: FormatText copies plain text and hands each placeholder to
 * FormatArg, which uses FormatNumber for a double without a specifier and Fixed for the N and F
 * kinds. Numbers are first printed with '.' and the culture's separators are put in afterwards. A
 * bad placeholder does not stop the pass; it is copied as written and the scan goes on after it.
 */
#include "engine/assets/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// A separator follows a digit when the count of digits still to come is a multiple of three. For
// "1234567" that is after '1' (6 left) and after '4' (3 left), giving 1,234,567; the check for
// more than zero keeps one off the end.
std::string GroupDigits(std::string digits, char separator) {
    // digits holds only the integer part, without sign.
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[static_cast<std::size_t>(i)]);
        const int remaining = n - i - 1;
        if (remaining > 0 && remaining % 3 == 0) out.push_back(separator);
    }
    return out;
}

std::string Fixed(double value, int decimals, const Culture& culture, bool grouped) {
    // Sized for the value: a large number with many decimals is longer than any fixed buffer.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    std::string sign;
    // The sign is set aside so that grouping does not count it as a digit: "-123456" would
    // otherwise become "-,123,456".
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    std::string intPart = text;
    std::string fraction;
    if (auto dot = text.find('.'); dot != std::string::npos) {
        intPart = text.substr(0, dot);
        fraction = text.substr(dot + 1);
    }
    if (grouped) intPart = GroupDigits(intPart, culture.groupSeparator);
    std::string out = sign + intPart;
    if (!fraction.empty()) {
        out.push_back(culture.decimalSeparator);
        out += fraction;
    }
    return out;
}

bool ParseDigits(std::string_view text, int& out) {
    // At most three digits keeps the result within 0 to 999, so it cannot overflow. Signs and
    // spaces are refused as well.
    if (text.empty() || text.size() > 3) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Formats one argument with an optional specifier; false when the specifier does not apply.
bool FormatArg(const LocArg& arg, std::string_view spec, const Culture& culture, std::string& out) {
    const auto& value = arg.Get();
    if (spec.empty()) {
        if (auto* i = std::get_if<std::int64_t>(&value)) {
            out = std::to_string(*i);
        } else if (auto* d = std::get_if<double>(&value)) {
            out = FormatNumber(*d, culture);
        } else {
            out = std::get<std::string>(value);
        }
        return true;
    }
    // Clearing this bit turns 'd' into 'D', so specifiers work in either case.
    const char kind = static_cast<char>(spec[0] & ~0x20);  // upper case
    // -1 means no precision was given, which differs from zero: "N" prints two decimals, "N0"
    // none.
    int precision = -1;
    if (spec.size() > 1 && !ParseDigits(spec.substr(1), precision)) return false;
    if (std::holds_alternative<std::string>(value)) return false;
    const bool isInt = std::holds_alternative<std::int64_t>(value);
    const double asDouble = isInt ? static_cast<double>(std::get<std::int64_t>(value)) : std::get<double>(value);
    switch (kind) {
        case 'D': {
            if (!isInt) return false;
            const std::int64_t v = std::get<std::int64_t>(value);
            // Negating as unsigned also works for the smallest 64-bit integer, whose positive
            // value does not fit the signed type.
            const unsigned long long magnitude =
                v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            std::string digits = std::to_string(magnitude);
            // The width counts digits only, with the sign added after: -5 with D3 gives "-005".
            // Longer numbers are not cut.
            if (precision > 0 && static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            out = (v < 0 ? "-" : "") + digits;
            return true;
        }
        case 'N':
            out = Fixed(asDouble, precision < 0 ? 2 : precision, culture, true);
            return true;
        case 'F':
            out = Fixed(asDouble, precision < 0 ? 2 : precision, culture, false);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string FormatNumber(double value, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision this writes the shortest text that reads back as the same double, at
    // most 24 characters, so the buffer is always large enough.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.') c = culture.decimalSeparator;
    }
    return text;
}

std::string FormatText(std::string_view pattern, const std::vector<LocArg>& args, const Culture& culture,
                       std::string* problem) {
    std::string out;
    out.reserve(pattern.size() + 16);
    auto report = [&](std::string_view what) {
        // Only the first problem is kept, and text already in the caller's string is not replaced.
        if (problem && problem->empty()) *problem = std::string(what);
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out.push_back('{');
                ++i;
                continue;
            }
            const std::size_t close = pattern.find('}', i + 1);
            if (close == std::string_view::npos) {
                report("unclosed placeholder");
                out.append(pattern.substr(i));
                break;
            }
            const std::string_view body = pattern.substr(i + 1, close - i - 1);
            const std::size_t colon = body.find(':');
            // With no colon the count is npos, so the whole body is the index. "{1:D3}" splits
            // into index "1" and specifier "D3".
            const std::string_view indexText = body.substr(0, colon);
            const std::string_view spec = colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
            int index = 0;
            std::string piece;
            // An empty index, as in "{}", fails to parse and ends up here too.
            if (!ParseDigits(indexText, index) || index >= static_cast<int>(args.size())) {
                report("placeholder {" + std::string(body) + "} has no argument");
                out.append(pattern.substr(i, close - i + 1));
            } else if (!FormatArg(args[static_cast<std::size_t>(index)], spec, culture, piece)) {
                report("placeholder {" + std::string(body) + "} does not fit its argument");
                out.append(pattern.substr(i, close - i + 1));
            } else {
                out += piece;
            }
            // Continues after the closing brace. The inserted text is not scanned again, so braces
            // inside an argument come out as they are.
            i = close;
        } else if (c == '}') {
            // A pair gives one brace, and so does a single '}' outside a placeholder.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            out.push_back('}');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine
