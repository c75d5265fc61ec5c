#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::ui::css {

// The named colours of CSS Color 4 (`green` is #008000, `lime` #00ff00) and `transparent`, as
// 0xRRGGBBAA; `name` must already be in ASCII lower case.
std::optional<std::uint32_t> NamedColor(std::string_view name);

}  // namespace engine::ui::css
