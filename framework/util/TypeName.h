#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Parvell::Util {

std::string DemangledShortName(const std::type_info& type);

// The short name of a type as data-format errors show it ("Int32", "Single", "Grade").
template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else return DemangledShortName(typeid(T));
}

}  // namespace Parvell::Util
