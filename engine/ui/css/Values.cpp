/*
 * Turns single parsed component values into typed style values: lengths, plain numbers, angles,
 * times, colours, easings and image paths. A reader tests the token type first, then compares
 * names and units in lower case, and gives nullopt for what it refuses. `unsupported` is written
 * only when a recognised but unhandled feature is met and is never cleared here, so a caller that
 * reuses the string must reset it between reads. Words and SplitCommas hand out pointers and spans
 * into the parsed values, which must therefore outlive the results.
 */
#include "engine/ui/css/Values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/ui/css/NamedColors.h"

namespace engine::ui::css {
namespace {

// Length units of CSS that the toolkit does not resolve.
bool IsOtherLengthUnit(std::string_view unit) {
    // The entries are lower case and matched exactly, so the unit must be lowered first. `px` is
    // absent because ReadLength takes it before asking here.
    static constexpr std::array<std::string_view, 16> kUnits{"em", "rem", "ex", "ch", "lh", "vw", "vh", "vmin",
                                                             "vmax", "cm", "mm", "q", "in", "pt", "pc", "cap"};
    return std::find(kUnits.begin(), kUnits.end(), unit) != kUnits.end();
}

// Functions that CSS takes in place of a value (math, variables, other colour spaces, gradients).
bool NoteFunction(const ComponentValue& v, std::string& unsupported) {
    // True tells the caller to give up with the function named, as `calc()` for any calc call. For
    // another kind of value or an unlisted function it returns false and leaves `unsupported`
    // alone, so `foo()` stays a plain refusal.
    if (!v.Is(TokenType::Function)) return false;
    static constexpr std::array<std::string_view, 20> kKnown{
        "calc", "min", "max", "clamp", "var", "env", "attr", "hsl", "hsla", "hwb", "lab", "lch", "oklab", "oklch",
        "color", "color-mix", "linear-gradient", "radial-gradient", "cubic-bezier", "steps"};
    const std::string name = AsciiLower(v.token.text);
    if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end()) return false;
    unsupported = name + "()";
    return true;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Read in both directions, by EasingByName and NameOfEasing. The size must grow with the list: a
// count larger than the entries would leave blank names at the end that an empty name matches.
constexpr std::array<std::pair<std::string_view, Easing>, 23> kEasings{{
    {"ease", Easing::Ease}, {"ease-in", Easing::EaseIn}, {"ease-out", Easing::EaseOut},
    {"ease-in-out", Easing::EaseInOut}, {"linear", Easing::Linear},
    {"ease-in-sine", Easing::EaseInSine}, {"ease-out-sine", Easing::EaseOutSine}, {"ease-in-out-sine", Easing::EaseInOutSine},
    {"ease-in-cubic", Easing::EaseInCubic}, {"ease-out-cubic", Easing::EaseOutCubic}, {"ease-in-out-cubic", Easing::EaseInOutCubic},
    {"ease-in-circ", Easing::EaseInCirc}, {"ease-out-circ", Easing::EaseOutCirc}, {"ease-in-out-circ", Easing::EaseInOutCirc},
    {"ease-in-elastic", Easing::EaseInElastic}, {"ease-out-elastic", Easing::EaseOutElastic}, {"ease-in-out-elastic", Easing::EaseInOutElastic},
    {"ease-in-back", Easing::EaseInBack}, {"ease-out-back", Easing::EaseOutBack}, {"ease-in-out-back", Easing::EaseInOutBack},
    {"ease-in-bounce", Easing::EaseInBounce}, {"ease-out-bounce", Easing::EaseOutBounce}, {"ease-in-out-bounce", Easing::EaseInOutBounce},
}};

// One channel of the comma syntax of rgb(): a number 0-255 or a percentage, clamped as CSS
// clamps it when the value is read.
std::optional<float> RgbChannel(const ComponentValue& v, bool percent) {
    // `percent` is set from the first channel, so a channel of the other kind ends in nullopt. 50%
    // gives 0.5, while 300 divides to about 1.18 and clamps to 1.
    if (percent && v.Is(TokenType::Percentage)) return Clamp01(static_cast<float>(v.token.number / 100.0));
    if (!percent && v.Is(TokenType::Number)) return Clamp01(static_cast<float>(v.token.number / 255.0));
    return std::nullopt;
}

std::optional<engine::Color> ReadRgb(const ComponentValue& v, std::string& unsupported) {
    // Runs before the parts are counted, so `rgb(var(--c))` reports `var()` instead of failing
    // silently for having one part.
    for (const ComponentValue& arg : v.children)
        if (NoteFunction(arg, unsupported)) return std::nullopt;
    const std::vector<ComponentSpan> parts = SplitCommas(v.children);
    // With no comma SplitCommas still gives one part, even for empty parentheses. Fewer than three
    // words in it is a plain refusal with nothing noted.
    if (parts.size() == 1) {
        // The space-separated form (`rgb(0 0 255 / 50%)`) is CSS but not read here.
        if (Words(parts[0]).size() >= 3) unsupported = "space-separated rgb()";
        return std::nullopt;
    }
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    // Starts as null pointers; items[3] stays null when no alpha was written, which is how the
    // alpha step below knows to skip.
    std::array<const ComponentValue*, 4> items{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The parts are already trimmed, so any other size means a missing value, as in
        // `rgb(1,,2)`, or several values between two commas.
        if (parts[i].size() != 1) return std::nullopt;
        items[i] = &parts[i][0];
    }
    // The three colour channels are all numbers or all percentages.
    const bool percent = items[0]->Is(TokenType::Percentage);
    float ch[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = RgbChannel(*items[i], percent);
        if (!c) return std::nullopt;
        ch[i] = *c;
    }
    if (items[3]) {
        // Negative alpha is let through here so that it clamps to 0 below instead of refusing the
        // whole colour.
        const auto a = ReadNumberOrPercent(*items[3], true);
        if (!a) return std::nullopt;
        ch[3] = Clamp01(*a);
    }
    return engine::Color{ch[0], ch[1], ch[2], ch[3]};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool IsIdent(const ComponentValue& v, std::string_view name) {
    return v.Is(TokenType::Ident) && EqualsIgnoringAsciiCase(v.token.text, name);
}

std::vector<const ComponentValue*> Words(ComponentSpan span) {
    std::vector<const ComponentValue*> out;
    for (const ComponentValue& v : span)
        if (!v.IsWhitespace()) out.push_back(&v);
    return out;
}

// A span with n commas gives n + 1 parts, and empty ones are kept so callers can refuse them:
// `a,,b` gives three with the middle empty, and an empty span gives one empty part.
std::vector<ComponentSpan> SplitCommas(ComponentSpan span) {
    std::vector<ComponentSpan> out;
    std::size_t start = 0;
    // Goes one step past the last value so that the final part, which no comma ends, is pushed
    // too.
    for (std::size_t i = 0; i <= span.size(); ++i) {
        if (i == span.size() || span[i].Is(TokenType::Comma)) {
            out.push_back(TrimWhitespace(span.subspan(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

std::optional<Length> ReadLength(const ComponentValue& v, LengthRules rules, std::string& unsupported) {
    if (v.Is(TokenType::Ident)) {
        if (rules.autoOk && IsIdent(v, "auto")) return Length::Auto();
        if (rules.noneOk && IsIdent(v, "none")) return Length::None();
        return std::nullopt;
    }
    if (NoteFunction(v, unsupported)) return std::nullopt;
    const float n = static_cast<float>(v.token.number);
    if (v.Is(TokenType::Number)) {
        // Only zero may go without a unit.
        if (n != 0) return std::nullopt;
        return Length::Px(0);
    }
    // Comes before the unit is looked at, so a disallowed `-2em` is refused without reporting
    // `em`.
    if (!rules.negativeOk && n < 0 && (v.Is(TokenType::Dimension) || v.Is(TokenType::Percentage))) return std::nullopt;
    if (v.Is(TokenType::Percentage)) {
        if (!rules.percentOk) return std::nullopt;
        return Length::Percent(n);
    }
    if (v.Is(TokenType::Dimension)) {
        const std::string unit = AsciiLower(v.token.text);
        if (unit == "px") return Length::Px(n);
        if (IsOtherLengthUnit(unit)) unsupported = "the unit " + unit;
    }
    return std::nullopt;
}

std::optional<float> ReadPixels(const ComponentValue& v, bool negativeOk, std::string& unsupported) {
    // percentOk defaults to true and has to be switched off explicitly. With auto, none and
    // percentages all refused, a result can only be in pixels, so its bare value can be returned.
    const auto l = ReadLength(v, LengthRules{false, false, negativeOk, false}, unsupported);
    if (!l) return std::nullopt;
    return l->value;
}

std::optional<float> ReadNumber(const ComponentValue& v, bool negativeOk) {
    if (!v.Is(TokenType::Number)) return std::nullopt;
    if (!negativeOk && v.token.number < 0) return std::nullopt;
    return static_cast<float>(v.token.number);
}

// The fraction is not limited to 1: 150% gives 1.5, and a caller that needs a range clamps it, as
// ReadRgb does.
std::optional<float> ReadNumberOrPercent(const ComponentValue& v, bool negativeOk) {
    if (v.Is(TokenType::Percentage)) {
        if (!negativeOk && v.token.number < 0) return std::nullopt;
        return static_cast<float>(v.token.number / 100.0);
    }
    return ReadNumber(v, negativeOk);
}

std::optional<float> ReadAngle(const ComponentValue& v, std::string& unsupported) {
    if (NoteFunction(v, unsupported)) return std::nullopt;
    const float n = static_cast<float>(v.token.number);
    // Even zero takes a unit: `rotate: 0` is refused as CSS refuses it.
    if (!v.Is(TokenType::Dimension)) return std::nullopt;
    const std::string unit = AsciiLower(v.token.text);
    if (unit == "deg") return n;
    // The factors are degrees per unit: 180/π for a radian, 360/400 for a gradian. 100grad and
    // 0.25turn both give 90. Angles are not wrapped, so 450deg stays 450.
    if (unit == "rad") return n * 57.29577951f;
    if (unit == "grad") return n * 0.9f;
    if (unit == "turn") return n * 360.0f;
    return std::nullopt;
}

std::optional<float> ReadTime(const ComponentValue& v, bool negativeOk, std::string& unsupported) {
    if (NoteFunction(v, unsupported)) return std::nullopt;
    // A bare 0 is refused as well, since a time needs its unit. 250ms comes out as 0.25.
    if (!v.Is(TokenType::Dimension)) return std::nullopt;
    const float n = static_cast<float>(v.token.number);
    if (!negativeOk && n < 0) return std::nullopt;
    const std::string unit = AsciiLower(v.token.text);
    if (unit == "s") return n;
    if (unit == "ms") return n / 1000.0f;
    return std::nullopt;
}

std::optional<engine::Color> ReadColor(const ComponentValue& v, std::string& unsupported) {
    if (v.Is(TokenType::Hash)) {
        const std::string& h = v.token.text;
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        // A Hash token can hold any name, so every digit is checked before the arithmetic below,
        // where HexValue's -1 would otherwise slip into a channel.
        for (char c : h)
            if (HexValue(c) < 0) return std::nullopt;
        // Alpha keeps its 1 for the three and six digit forms, which fill only the first three
        // channels.
        float ch[4] = {1, 1, 1, 1};
        if (h.size() <= 4) {
            // Times 17 doubles the digit, as 16d + d: `8` becomes 0x88, or 136, and `f` becomes
            // 255.
            for (std::size_t i = 0; i < h.size(); ++i) ch[i] = static_cast<float>(HexValue(h[i]) * 17) / 255.0f;
        } else {
            for (std::size_t i = 0; i < h.size() / 2; ++i)
                ch[i] = static_cast<float>(HexValue(h[2 * i]) * 16 + HexValue(h[2 * i + 1])) / 255.0f;
        }
        return engine::Color{ch[0], ch[1], ch[2], ch[3]};
    }
    if (v.Is(TokenType::Ident)) {
        const std::string name = AsciiLower(v.token.text);
        if (const auto rgba = NamedColor(name)) {
            // The packed colour has red in its top byte and alpha in its lowest, so 0xFF0000FF
            // reads as opaque red.
            auto channel = [&](int shift) { return static_cast<float>((*rgba >> shift) & 0xFFu) / 255.0f; };
            return engine::Color{channel(24), channel(16), channel(8), channel(0)};
        }
        if (name == "currentcolor") unsupported = "currentcolor";
        return std::nullopt;
    }
    if (v.Is(TokenType::Function)) {
        const std::string name = AsciiLower(v.token.text);
        if (name == "rgb" || name == "rgba") return ReadRgb(v, unsupported);
        // The result is ignored because the value is refused either way; the call only records the
        // function's name.
        NoteFunction(v, unsupported);
    }
    return std::nullopt;
}

std::optional<Easing> EasingByName(std::string_view lowerName) {
    for (const auto& [name, e] : kEasings)
        if (name == lowerName) return e;
    return std::nullopt;
}

std::string_view NameOfEasing(Easing e) {
    for (const auto& [name, value] : kEasings)
        if (value == e) return name;
    // Reached only for a value that is not in the table.
    return "linear";
}

std::optional<Easing> ReadEasing(const ComponentValue& v, std::string& unsupported) {
    if (NoteFunction(v, unsupported)) return std::nullopt;
    if (!v.Is(TokenType::Ident)) return std::nullopt;
    const std::string name = AsciiLower(v.token.text);
    // These are keywords, not functions, so NoteFunction does not catch them and they are reported
    // here.
    if (name == "step-start" || name == "step-end") {
        unsupported = "the easing " + name;
        return std::nullopt;
    }
    return EasingByName(name);
}

std::optional<std::string> ReadImage(const ComponentValue& v, std::string_view source, std::string& unsupported) {
    // An empty path is a success and differs from nullopt, which means the value was refused.
    if (IsIdent(v, "none")) return std::string();
    if (v.Is(TokenType::Url)) return v.token.text;
    if (!v.Is(TokenType::Function)) return std::nullopt;
    const std::string name = AsciiLower(v.token.text);
    if (name != "url" && name != "resource") {
        NoteFunction(v, unsupported);
        return std::nullopt;
    }
    const std::vector<const ComponentValue*> args = Words(v.children);
    if (args.size() == 1 && args[0]->Is(TokenType::String)) return args[0]->token.text;
    // resource() also takes its path unquoted: the text between the parentheses.
    if (name == "resource" && !args.empty() && v.closed && v.end > v.token.end) {
        // The offsets index `source`, so it must be the text the tokens were read from. The slice
        // runs from just after the opening parenthesis to just before the closing one, which is
        // why `closed` is required. For `resource( a/b.png )` at offset 0 the token ends at 9 and
        // the value at 19, giving 9 characters that trim to `a/b.png`.
        std::string_view inner = source.substr(v.token.end, v.end - 1 - v.token.end);
        while (!inner.empty() && (inner.front() == ' ' || inner.front() == '\t' || inner.front() == '\n')) inner.remove_prefix(1);
        while (!inner.empty() && (inner.back() == ' ' || inner.back() == '\t' || inner.back() == '\n')) inner.remove_suffix(1);
        // The unquoted path is raw source text, so spaces inside it survive and escapes stay as
        // written. Strings, blocks and nested functions among the arguments refuse it.
        for (const ComponentValue* a : args)
            if (a->Is(TokenType::String) || a->Is(TokenType::BadString) || a->IsBlock() || a->Is(TokenType::Function)) return std::nullopt;
        return std::string(inner);
    }
    return std::nullopt;
}

}  // namespace engine::ui::css
