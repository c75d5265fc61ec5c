/*
 * Converts one cell's text to a typed value and builds the column key for a field, both driven by
 * the field's described type. The methods are virtual, and GetCSVKeyForField goes through
 * GetPrefixForType, so overriding the prefixes changes the keys too.
 */
#include "framework/data/CustomParserBase.h"

namespace Parvell::Core::Data {

ParsedValue CustomParserBase::ConvertValue(const std::string& valueStr, const FieldType& fieldType) {
    using Util::Toolkit;
    switch (fieldType.kind) {
        case FieldKind::Enum:
            try {
                // A type without parseEnum fails just like an unknown name. The throw below is
                // caught at once and leaves as a runtime_error; a match returns the int64
                // alternative.
                if (fieldType.parseEnum)
                    if (auto v = fieldType.parseEnum(valueStr)) return *v;
                throw std::invalid_argument("Requested value '" + valueStr + "' was not found.");
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error("Failed to parse value '" + valueStr + ": " + e.what());
            }
        case FieldKind::Int32: return Toolkit::ConvertValue<std::int32_t>(valueStr);
        case FieldKind::String: return Toolkit::ConvertValue<std::string>(valueStr);
        case FieldKind::Float: return Toolkit::ConvertValue<float>(valueStr);
        case FieldKind::Int64: return Toolkit::ConvertValue<std::int64_t>(valueStr);
        case FieldKind::Bool: return Toolkit::ConvertValue<bool>(valueStr);
        case FieldKind::Vector2: return Toolkit::ConvertValue<engine::Vec2>(valueStr);
        // Lists and maps end here too; ConvertParsingValue converts list cells part by part.
        case FieldKind::Other: break;
    }
    throw std::runtime_error("Failed to parse value '" + valueStr + ": Data type mismatch : type [ " + fieldType.name +
                             " ] / value [ " + valueStr + " ]");
}

std::string CustomParserBase::GetPrefixForType(const FieldType& fieldType) {
    switch (fieldType.kind) {
        case FieldKind::Int32: return "n";
        case FieldKind::String: return "s";
        case FieldKind::Float: return "f";
        case FieldKind::Int64: return "l";
        case FieldKind::Bool: return "b";
        case FieldKind::Enum: return "e";
        default: return "";
    }
}

std::string CustomParserBase::GetCSVKeyForField(const FieldDescriptor& field) {
    std::string prefix;
    if (field.type.IsGeneric()) {
        for (const FieldType& arg : field.type.typeArguments) prefix += GetPrefixForType(arg);
    } else {
        prefix = GetPrefixForType(field.type);
    }
    // The underscore stays when the prefix is empty: a Vector2 field named Pos gives "_Pos". A
    // list of Int32 named Level gives "n_Level", the same key as a plain Int32 field.
    return prefix + "_" + field.name;
}

std::pair<bool, std::string> CustomParserBase::IsCustomTarget(const std::string&) { return {false, {}}; }

}  // namespace Parvell::Core::Data
