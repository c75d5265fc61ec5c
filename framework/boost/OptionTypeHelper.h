#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/boost/OptionCategory.h"
#include "framework/util/EnumTraits.h"

namespace Parvell::Core {

// Reads the option categories declared with the members of an option-type enumeration T
// (the `category` of each EnumMember in EnumTraits<T>).
template <Util::TracedEnum T>
class OptionTypeHelper {
public:
    OptionTypeHelper() = delete;

    // The member's declared category; empty when it declares none or the value has no member.
    static std::optional<OptionCategory> GetOptionCategory(T optionType) {
        const auto* member = Util::FindEnumMember(optionType);
        if (!member) return std::nullopt;
        return member->category;
    }

    // True when the member has a category holding every bit of `category`.
    static bool MatchesCategory(T optionType, OptionCategory category) {
        const auto own = GetOptionCategory(optionType);
        return own && ContainsAll(*own, category);
    }

    // Members in ascending value order whose category holds every bit of `category`; a new
    // list on every call.
    static std::vector<T> GetOptionTypesByCategory(OptionCategory category) {
        std::vector<T> out;
        for (T v : Util::EnumValuesAscending<T>())
            if (MatchesCategory(v, category)) out.push_back(v);
        return out;
    }

    // Display text of a value by the member's format bits: rate and multiplier "7%", static
    // "+7", unique "N/A"; empty without a category or a format bit.
    static std::string GetOptionValueToString(T optionType, std::int64_t value) {
        const auto category = GetOptionCategory(optionType);
        if (!category) return {};
        if (ContainsAll(*category, OptionCategory::FormatRate)) return std::to_string(value) + "%";
        if (ContainsAll(*category, OptionCategory::FormatMultiplier)) return std::to_string(value) + "%";
        if (ContainsAll(*category, OptionCategory::FormatStatic)) return std::string("+").append(std::to_string(value));
        if (ContainsAll(*category, OptionCategory::FormatUnique)) return "N/A";
        return {};
    }
};

}  // namespace Parvell::Core
