#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/toolkit/Toolkit.h"
#include "framework/util/EnumTraits.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Util::Container {

// One value per member of TEnum, read from one text: the parts split at "^" belong to the
// members in ascending value order ("10^20^30" for A, B, C).
template <TracedEnum TEnum, class TValue>
class UniEnumValue {
public:
    OrderedMap<TEnum, TValue> db;

    UniEnumValue() = default;
    // Throws std::runtime_error when the part count differs from the member count, and passes
    // on the conversion errors; a half-built table is never handed out.
    explicit UniEnumValue(std::string_view values) {
        const std::vector<TEnum>& members = EnumValuesAscending<TEnum>();
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            const auto caret = values.find('^', start);
            parts.emplace_back(values.substr(start, caret == std::string_view::npos ? caret : caret - start));
            if (caret == std::string_view::npos) break;
            start = caret + 1;
        }
        if (parts.size() != members.size())
            throw std::runtime_error("The length of the enum does not match the length of the data.");
        OrderedMap<TEnum, TValue> table;
        for (std::size_t i = 0; i < members.size(); ++i) table.Add(members[i], Convert(parts[i]));
        db = std::move(table);
    }

private:
    static TValue Convert(const std::string& part) {
        if constexpr (std::is_enum_v<TValue>) {
            if (auto v = ParseEnum<TValue>(part)) return *v;
            throw std::invalid_argument("Requested value '" + part + "' was not found.");
        } else {
            return Toolkit::ConvertValue<TValue>(part);
        }
    }
};

}  // namespace Parvell::Util::Container
