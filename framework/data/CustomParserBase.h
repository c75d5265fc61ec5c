#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/util/EnumTraits.h"
#include "framework/util/OrderedMap.h"
#include "framework/util/TypeName.h"

namespace Parvell::Core::Data {

enum class FieldKind { Int32, String, Float, Int64, Bool, Enum, Vector2, Other };

// What a data field's declared type is, as far as column keys and conversion need it.
struct FieldType {
    FieldKind kind = FieldKind::Other;
    std::string name;
    std::vector<FieldType> typeArguments;  // of a list or a map
    // For enumerations: the member's value from its name (case-sensitive).
    std::function<std::optional<std::int64_t>(std::string_view)> parseEnum;

    bool IsGeneric() const { return !typeArguments.empty(); }
    bool IsEnum() const { return kind == FieldKind::Enum; }

    template <class T>
    static FieldType Of();
};

namespace detail {
template <class T>
struct GenericArgs {
    static std::vector<FieldType> Get() { return {}; }
};
template <class T, class A>
struct GenericArgs<std::vector<T, A>> {
    static std::vector<FieldType> Get() { return {FieldType::Of<T>()}; }
};
template <class K, class V, class C, class A>
struct GenericArgs<std::map<K, V, C, A>> {
    static std::vector<FieldType> Get() { return {FieldType::Of<K>(), FieldType::Of<V>()}; }
};
template <class K, class V, class H, class E, class A>
struct GenericArgs<std::unordered_map<K, V, H, E, A>> {
    static std::vector<FieldType> Get() { return {FieldType::Of<K>(), FieldType::Of<V>()}; }
};
template <class K, class V, class H, class E>
struct GenericArgs<Util::OrderedMap<K, V, H, E>> {
    static std::vector<FieldType> Get() { return {FieldType::Of<K>(), FieldType::Of<V>()}; }
};
}  // namespace detail

template <class T>
FieldType FieldType::Of() {
    FieldType t;
    t.name = Util::TypeName<T>();
    if constexpr (std::is_same_v<T, std::int32_t>) t.kind = FieldKind::Int32;
    else if constexpr (std::is_same_v<T, std::string>) t.kind = FieldKind::String;
    else if constexpr (std::is_same_v<T, float>) t.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<T, std::int64_t>) t.kind = FieldKind::Int64;
    else if constexpr (std::is_same_v<T, bool>) t.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<T, engine::Vec2>) t.kind = FieldKind::Vector2;
    else if constexpr (std::is_enum_v<T>) {
        t.kind = FieldKind::Enum;
        if constexpr (Util::TracedEnum<T>)
            t.parseEnum = [](std::string_view s) -> std::optional<std::int64_t> {
                auto v = Util::ParseEnum<T>(s);
                if (!v) return std::nullopt;
                return static_cast<std::int64_t>(Util::ToUnderlying(*v));
            };
    }
    t.typeArguments = detail::GenericArgs<T>::Get();
    return t;
}

// A data field: its declared name and type (what a reference to the member tells).
struct FieldDescriptor {
    std::string name;
    FieldType type;

    template <class T>
    static FieldDescriptor Of(std::string fieldName) {
        return {std::move(fieldName), FieldType::Of<T>()};
    }
};

// A converted cell: enumeration values travel as their number.
using ParsedValue = std::variant<std::int32_t, std::string, float, std::int64_t, bool, engine::Vec2>;

// Base of data assets that fill their fields from one CSV row. Fixes how a field's column
// key is formed ("n_Level" for an Int32 field named Level) and how list cells split at "^".
class CustomParserBase {
public:
    virtual ~CustomParserBase() = default;

    // Fills `obj` from the row (column key to cell text).
    virtual void Parse(const Util::OrderedMap<std::string, std::string>& csvRow, CustomParserBase& obj) = 0;

protected:
    // By default the toolkit's conversion (invariant culture); errors as it raises them.
    virtual ParsedValue ConvertValue(const std::string& valueStr, const FieldType& fieldType);
    // The type prefix, "_", and the field name; a list or map field joins the prefixes of its
    // type arguments (a map from text to Int32 gives "sn").
    virtual std::string GetCSVKeyForField(const FieldDescriptor& field);
    // "n" Int32, "s" text, "f" Single, "l" Int64, "b" Boolean, "e" enumeration, "" otherwise.
    virtual std::string GetPrefixForType(const FieldType& fieldType);
    // Hook for fields a subclass fills itself; by default (false, no text).
    virtual std::pair<bool, std::string> IsCustomTarget(const std::string& fieldName);

    // Splits at "^" (empty parts kept) and converts each part to T.
    template <class T>
    std::vector<T> ConvertParsingValue(const std::string& valueStr) {
        std::vector<T> out;
        std::size_t start = 0;
        while (true) {
            const auto caret = valueStr.find('^', start);
            const std::string part =
                valueStr.substr(start, caret == std::string::npos ? std::string::npos : caret - start);
            if constexpr (std::is_enum_v<T>) {
                const auto v = Util::ParseEnum<T>(part);
                if (!v) throw std::invalid_argument("Requested value '" + part + "' was not found.");
                out.push_back(*v);
            } else {
                out.push_back(std::get<T>(ConvertValue(part, FieldType::Of<T>())));
            }
            if (caret == std::string::npos) return out;
            start = caret + 1;
        }
    }

    static std::string GetMemberName(const FieldDescriptor& member) { return member.name; }
};

}  // namespace Parvell::Core::Data
