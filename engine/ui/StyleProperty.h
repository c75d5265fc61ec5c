#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/StyleTypes.h"
#include "engine/ui/css/Parser.h"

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
    // Keywords CSS gives this property that the toolkit does not support (`display: block`).
    std::vector<std::string_view> otherCssKeywords;

    bool Inherited() const { return HasFlag(flags, PropertyFlags::Inherited); }
    bool AffectsLayout() const { return HasFlag(flags, PropertyFlags::AffectsLayout); }
    bool Animatable() const { return HasFlag(flags, PropertyFlags::Animatable); }
};

// The registration of one property.
const PropertyInfo& Info(PropertyId id);
// The property of a CSS name (any ASCII case), if registered.
std::optional<PropertyId> FindProperty(std::string_view cssName);

using Declaration = std::pair<PropertyId, StyleValue>;

// Why a declaration was not taken: a value CSS refuses (or an unknown property), or something
// CSS has that the toolkit does not support (`unsupported`; `message` then names the feature).
struct DeclarationProblem {
    bool unsupported = false;
    std::string message;
};

// Reads one declaration `name: value` (long-hands and the shorthands margin, padding,
// border-width, border-color, border-radius, flex, transition; `initial` for any of them) into
// `out`, validated as CSS validates it. Names, keywords, units and function names are read in
// any ASCII case. `source` is the text `value` was read from. On a problem `out` is unchanged.
std::optional<DeclarationProblem> ReadDeclaration(std::string_view name, css::ComponentSpan value, std::string_view source,
                                                  std::vector<Declaration>& out);

// The same from text. False with `error` set when the declaration is not taken.
bool ParseDeclaration(std::string_view name, std::string_view value, std::vector<Declaration>& out,
                      std::string& error);

// Where a declaration list's declarations and problems go; offsets are into its source.
struct DeclarationSink {
    std::vector<Declaration>* normal = nullptr;
    std::vector<Declaration>* important = nullptr;   // the `!important` ones
    std::function<void(std::size_t offset, const std::string& message)> error;
    std::function<void(std::size_t offset, const std::string& feature)> unsupported;
};
// Reads the declarations of a rule's block, or of a style attribute, skipping (and reporting)
// what is broken or not supported; the rest is taken.
void ReadDeclarations(css::ComponentSpan contents, std::string_view source, const DeclarationSink& sink);

// A style attribute `a: b; c: d !important` read whole.
struct DeclarationBlock {
    std::vector<Declaration> normal;
    std::vector<Declaration> important;
    std::vector<std::string> errors;
    std::vector<std::string> unsupported;   // the features met that the toolkit ignores
};
DeclarationBlock ParseDeclarationBlock(std::string_view text);

// Parses a colour: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba() (with commas) or a CSS colour name.
std::optional<engine::Color> ParseColor(std::string_view text);
// Parses an easing name such as "ease-out-back".
std::optional<Easing> ParseEasing(std::string_view text);
// CSS name of an easing.
std::string_view EasingName(Easing e);
// Text form of a value, for logs and tests.
std::string ToString(const StyleValue& value);

}  // namespace engine::ui
