#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/StyleTypes.h"
#include "engine/ui/css/Parser.h"

// Single CSS values read from component values as CSS validates them: units and keywords in any
// ASCII case, a unit required on every non-zero length, negative values only where allowed.
// Each reader gives nothing for a value CSS refuses; for a value CSS takes but the toolkit does
// not (`12em`, `hsl()`), it also names that feature in `unsupported`.
namespace engine::ui::css {

struct LengthRules {
    bool autoOk = false;
    bool noneOk = false;
    bool negativeOk = false;
    bool percentOk = true;
};

std::optional<Length> ReadLength(const ComponentValue& v, LengthRules rules, std::string& unsupported);
// A length in pixels only (`4px`, `0`).
std::optional<float> ReadPixels(const ComponentValue& v, bool negativeOk, std::string& unsupported);
// A plain <number>.
std::optional<float> ReadNumber(const ComponentValue& v, bool negativeOk);
// A <number> or a <percentage> as a fraction (50% is 0.5).
std::optional<float> ReadNumberOrPercent(const ComponentValue& v, bool negativeOk);
// An <angle> in degrees (deg, rad, grad, turn; a unit even on zero).
std::optional<float> ReadAngle(const ComponentValue& v, std::string& unsupported);
// A <time> in seconds (s, ms).
std::optional<float> ReadTime(const ComponentValue& v, bool negativeOk, std::string& unsupported);
// A colour: #rgb, #rgba, #rrggbb, #rrggbbaa, the named colours, rgb() and rgba() with commas.
std::optional<engine::Color> ReadColor(const ComponentValue& v, std::string& unsupported);
// One of the toolkit's easing names (`ease-out-back`).
std::optional<Easing> ReadEasing(const ComponentValue& v, std::string& unsupported);
// A picture: url(), resource() (the path may be quoted or not) or `none` (an empty path).
std::optional<std::string> ReadImage(const ComponentValue& v, std::string_view source, std::string& unsupported);

// The non-whitespace values of `span`.
std::vector<const ComponentValue*> Words(ComponentSpan span);
// `span` cut at its top-level commas, each part trimmed.
std::vector<ComponentSpan> SplitCommas(ComponentSpan span);
// True when `v` is the identifier `name` in any ASCII case.
bool IsIdent(const ComponentValue& v, std::string_view name);

// Easing names and the names they are written with.
std::optional<Easing> EasingByName(std::string_view lowerName);
std::string_view NameOfEasing(Easing e);

}  // namespace engine::ui::css
