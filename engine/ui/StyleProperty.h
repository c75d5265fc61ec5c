#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/StyleTypes.h"

namespace engine::ui {

// Every style property the toolkit knows. Registered once (see StyleProperty.cpp) with its CSS
// name, value kind, default and flags (inherited, affects layout, animatable).
enum class PropertyId : std::uint8_t {
    Display, Visibility, Position,
    Left, Top, Right, Bottom,
    Width, Height, MinWidth, MinHeight, MaxWidth, MaxHeight,
    MarginLeft, MarginTop, MarginRight, MarginBottom,
    PaddingLeft, PaddingTop, PaddingRight, PaddingBottom,
    BorderLeftWidth, BorderTopWidth, BorderRightWidth, BorderBottomWidth,
    BorderLeftColor, BorderTopColor, BorderRightColor, BorderBottomColor,
    BorderTopLeftRadius, BorderTopRightRadius, BorderBottomRightRadius, BorderBottomLeftRadius,
    FlexDirection, FlexGrow, FlexShrink, FlexBasis, FlexWrap,
    JustifyContent, AlignItems, AlignSelf,
    BackgroundColor, BackgroundImage, BackgroundTint, BackgroundSize,
    Opacity, Translate, Scale, Rotate,
    Color, FontSize, FontWeight, TextAlign, WhiteSpace, Overflow,
    TransitionProperty, TransitionDuration, TransitionTimingFunction, TransitionDelay,
    Count
};
inline constexpr std::size_t kPropertyCount = static_cast<std::size_t>(PropertyId::Count);

enum class ValueKind : std::uint8_t { Float, Length, Color, Keyword, Translate, Scale, Image, Names, Times, Easings };

struct KeywordEntry {
    const char* name;
    int value;
};

// How a property takes part in the style pass; combined with |.
enum class PropertyFlags : std::uint8_t {
    None = 0,
    Inherited = 1,       // an element without a value of its own takes its parent's
    AffectsLayout = 2,   // a change needs a new layout
    Animatable = 4,      // transitions may animate a change
};
constexpr PropertyFlags operator|(PropertyFlags a, PropertyFlags b) {
    return static_cast<PropertyFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(PropertyFlags set, PropertyFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

struct PropertyInfo {
    const char* name;          // CSS name, e.g. "flex-direction"
    ValueKind kind;
    StyleValue initial;
    PropertyFlags flags;
    std::vector<KeywordEntry> keywords;   // for ValueKind::Keyword

    bool Inherited() const { return HasFlag(flags, PropertyFlags::Inherited); }
    bool AffectsLayout() const { return HasFlag(flags, PropertyFlags::AffectsLayout); }
    bool Animatable() const { return HasFlag(flags, PropertyFlags::Animatable); }
};

// The registration of one property.
const PropertyInfo& Info(PropertyId id);
// The property of a CSS name, if registered.
std::optional<PropertyId> FindProperty(std::string_view cssName);

using Declaration = std::pair<PropertyId, StyleValue>;

// Parses one declaration `name: value` (long-hands and the shorthands margin, padding,
// border-width, border-color, border-radius, flex, transition) into `out`. False with `error`
// set when the name is unknown or the value does not parse; `out` is then unchanged.
bool ParseDeclaration(std::string_view name, std::string_view value, std::vector<Declaration>& out,
                      std::string& error);

// Parses `a: b; c: d` (an inline style attribute). Bad declarations are skipped and described
// in `errors`.
std::vector<Declaration> ParseDeclarationBlock(std::string_view text, std::vector<std::string>& errors);

// Parses a colour: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba() or a few names.
std::optional<engine::Color> ParseColor(std::string_view text);
// Parses an easing name such as "ease-out-back".
std::optional<Easing> ParseEasing(std::string_view text);
// CSS name of an easing.
std::string_view EasingName(Easing e);
// Text form of a value, for logs and tests.
std::string ToString(const StyleValue& value);

}  // namespace engine::ui
