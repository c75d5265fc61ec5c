#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Parvell::Core {
enum class OptionCategory : std::int32_t;  // defined in framework/boost/OptionCategory.h
}

namespace Parvell::Util {

// One member of an enumeration as its traits declare it. `category` is the option category
// declared with the member; empty means the member carries none (which differs from None).
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
    std::optional<Core::OptionCategory> category{};
};

// Written by hand per enumeration, next to the enum:
//   template <> struct Parvell::Util::EnumTraits<Grade> {
//       static constexpr bool IsFlags = false;                  // optional, default false
//       static constexpr std::array<EnumMember<Grade>, 2> Members{{{Grade::Common, "Common"}, ...}};
//   };
// Members are listed in declaration order.
template <class E>
struct EnumTraits;

template <class E>
concept TracedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::Members; };

template <class E>
constexpr bool IsFlagsEnum() {
    if constexpr (requires { EnumTraits<E>::IsFlags; }) return EnumTraits<E>::IsFlags;
    return false;
}

template <class E>
constexpr auto ToUnderlying(E v) {
    return static_cast<std::underlying_type_t<E>>(v);
}

// Decimal text of the value's number.
template <class E>
std::string EnumNumberText(E v) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) return std::to_string(static_cast<long long>(ToUnderlying(v)));
    else return std::to_string(static_cast<unsigned long long>(ToUnderlying(v)));
}

// The first declared member with this value, or nullptr when the value has no member.
template <TracedEnum E>
const EnumMember<E>* FindEnumMember(E v) {
    for (const auto& m : EnumTraits<E>::Members)
        if (m.value == v) return &m;
    return nullptr;
}

template <TracedEnum E>
bool IsEnumMember(E v) {
    return FindEnumMember(v) != nullptr;
}

// Member values in ascending order, comparing the values as unsigned numbers (ties keep
// declaration order); sorted once, on the first call, and shared by every call after it.
template <TracedEnum E>
const std::vector<E>& EnumValuesAscending() {
    static const std::vector<E> ascending = [] {
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        std::vector<E> out;
        for (const auto& m : EnumTraits<E>::Members) out.push_back(m.value);
        std::stable_sort(out.begin(), out.end(),
                         [](E a, E b) { return static_cast<U>(ToUnderlying(a)) < static_cast<U>(ToUnderlying(b)); });
        return out;
    }();
    return ascending;
}

// The standard text of a value: the member's name; for a flags enumeration without an exact
// member, the names of the members that make up the value joined by ", "; otherwise the
// decimal number.
template <TracedEnum E>
std::string EnumName(E v) {
    if (const auto* m = FindEnumMember(v)) return std::string(m->name);
    if constexpr (IsFlagsEnum<E>()) {
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        U rest = static_cast<U>(ToUnderlying(v));
        if (rest != 0) {
            const auto& ascending = EnumValuesAscending<E>();
            std::vector<std::string_view> parts;
            for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
                const U bits = static_cast<U>(ToUnderlying(*it));
                if (bits != 0 && (rest & bits) == bits) {
                    rest = static_cast<U>(rest & ~bits);
                    parts.push_back(FindEnumMember(*it)->name);
                }
            }
            if (rest == 0) {
                std::string text;
                for (auto p = parts.rbegin(); p != parts.rend(); ++p) {
                    if (!text.empty()) text += ", ";
                    text += *p;
                }
                return text;
            }
        }
    }
    return EnumNumberText(v);
}

namespace detail {
inline std::string_view TrimBlanks(std::string_view s) {
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}
std::optional<long long> ParseEnumNumber(std::string_view s);
}  // namespace detail

// Case-sensitive parse of a member name, a decimal number, or names joined by ","; blanks
// around each part are allowed. Empty when the text names no member.
template <TracedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    using U = std::underlying_type_t<E>;
    const std::string_view whole = detail::TrimBlanks(text);
    if (whole.empty()) return std::nullopt;
    if (auto n = detail::ParseEnumNumber(whole)) {
        if (*n < static_cast<long long>(std::numeric_limits<U>::min()) ||
            (std::is_signed_v<U> ? *n > static_cast<long long>(std::numeric_limits<U>::max())
                                 : static_cast<unsigned long long>(*n) > std::numeric_limits<U>::max()))
            return std::nullopt;
        return static_cast<E>(static_cast<U>(*n));
    }
    std::make_unsigned_t<U> bits = 0;
    std::string_view rest = whole;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view part = detail::TrimBlanks(rest.substr(0, comma));
        const EnumMember<E>* found = nullptr;
        for (const auto& m : EnumTraits<E>::Members)
            if (m.name == part) { found = &m; break; }
        if (!found) return std::nullopt;
        bits = static_cast<decltype(bits)>(bits | static_cast<decltype(bits)>(ToUnderlying(found->value)));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return static_cast<E>(bits);
}

// Strict parse: one member's name (case-sensitive) or the number of a member; blanks around
// the text are allowed. Empty for anything else (a number no member has, a list of names).
template <TracedEnum E>
std::optional<E> ParseEnumMember(std::string_view text) {
    const std::string_view whole = detail::TrimBlanks(text);
    if (auto n = detail::ParseEnumNumber(whole)) {
        for (const auto& m : EnumTraits<E>::Members)
            if (static_cast<long long>(ToUnderlying(m.value)) == *n) return m.value;
        return std::nullopt;
    }
    for (const auto& m : EnumTraits<E>::Members)
        if (m.name == whole) return m.value;
    return std::nullopt;
}

}  // namespace Parvell::Util
