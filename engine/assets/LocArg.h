#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One argument of a localised text: an integer, a floating-point number or a text.
// Built implicitly from any arithmetic or text value so callers can write {count, name}.
class LocArg {
public:
    using Value = std::variant<std::int64_t, double, std::string>;

    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    LocArg(T value) : value_(static_cast<std::int64_t>(value)) {}  // NOLINT(implicit)

    template <typename T>
        requires std::is_floating_point_v<T>
    LocArg(T value) : value_(static_cast<double>(value)) {}  // NOLINT(implicit)

    LocArg(bool value) : value_(std::string(value ? "True" : "False")) {}  // NOLINT(implicit)
    LocArg(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT(implicit)
    LocArg(std::string text) : value_(std::move(text)) {}  // NOLINT(implicit)
    LocArg(std::string_view text) : value_(std::string(text)) {}  // NOLINT(implicit)

    const Value& Get() const { return value_; }

private:
    Value value_;
};

}  // namespace engine
