/*
 * Reads CSS declaration text into typed property values, guided by one table that gives each
 * property its name, value kind, initial value, flags and accepted keywords. Text is first split
 * into components; ReadDeclaration then maps the name to one or more long-hands, picks a reader
 * for the shorthand or the value kind, and appends the results to the caller's list. A value that
 * cannot be read ends up as one of two problems: CSS the toolkit does not support, or a plain
 * mistake. The table is built on first use and then only read. Spans passed between the readers
 * point into the component list, so that list must outlive the call that reads it.
 */
#include "engine/ui/StyleProperty.h"

#include <array>
#include <sstream>
#include <unordered_map>

#include "engine/ui/css/Values.h"

namespace engine::ui {
namespace {

using P = PropertyId;
using K = ValueKind;

// The numbers are what a parsed value stores. The registered initial value is 0, so `display`
// starts as flex.
std::vector<KeywordEntry> DisplayKw() { return {{"flex", 0}, {"none", 1}}; }

// Fills one slot per PropertyId. The flags, keyword numbers and initial values here are what the
// readers below and the `initial` keyword work from, so a new property needs its row here as well
// as its enumerator.
std::array<PropertyInfo, kPropertyCount> BuildRegistry() {
    const Length px0 = Length::Px(0);
    const Length autoLen = Length::Auto();
    const engine::Color clear{0, 0, 0, 0};
    // Slots start out empty. An id that gets no reg call would keep an empty entry, which
    // FindProperty would still walk over when it builds its name map.
    std::array<PropertyInfo, kPropertyCount> r{};
    constexpr PropertyFlags plain = PropertyFlags::None;
    constexpr PropertyFlags inherited = PropertyFlags::Inherited;
    constexpr PropertyFlags layout = PropertyFlags::AffectsLayout;
    constexpr PropertyFlags animatable = PropertyFlags::Animatable;
    // The last two lists differ in effect: words in `kw` are accepted and stored as their number,
    // while words in `otherCss` are still refused and only turn a "bad value" message into an
    // "unsupported" one.
    auto reg = [&](P id, const char* name, K kind, StyleValue initial, PropertyFlags flags,
                   std::vector<KeywordEntry> kw = {}, std::vector<std::string_view> otherCss = {}) {
        // The slot is chosen by enum value, so the order of the calls below does not matter. A
        // second call for the same id would replace the first.
        r[static_cast<std::size_t>(id)] = PropertyInfo{name, kind, std::move(initial), flags, std::move(kw), std::move(otherCss)};
    };
    // The type of the initial value matters because StyleValue is a variant: 0 stores an int, as
    // keywords need, and 0.0f stores a float. Writing 0 for a Float property would put the wrong
    // alternative in the table.
    reg(P::Display, "display", K::Keyword, 0, layout, DisplayKw(),
        {"block", "inline", "inline-block", "inline-flex", "grid", "inline-grid", "contents", "flow-root", "table", "list-item"});
    reg(P::Visibility, "visibility", K::Keyword, 0, inherited, {{"visible", 0}, {"hidden", 1}}, {"collapse"});
    reg(P::Position, "position", K::Keyword, 0, layout, {{"relative", 0}, {"absolute", 1}}, {"static", "fixed", "sticky"});
    reg(P::Left, "left", K::Length, autoLen, layout | animatable);
    reg(P::Top, "top", K::Length, autoLen, layout | animatable);
    reg(P::Right, "right", K::Length, autoLen, layout | animatable);
    reg(P::Bottom, "bottom", K::Length, autoLen, layout | animatable);
    reg(P::Width, "width", K::Length, autoLen, layout | animatable);
    reg(P::Height, "height", K::Length, autoLen, layout | animatable);
    reg(P::MinWidth, "min-width", K::Length, autoLen, layout | animatable);
    reg(P::MinHeight, "min-height", K::Length, autoLen, layout | animatable);
    // The maximum sizes start as `none`, not `auto`; RulesOf accepts the same word for them when
    // they are parsed.
    reg(P::MaxWidth, "max-width", K::Length, Length::None(), layout | animatable);
    reg(P::MaxHeight, "max-height", K::Length, Length::None(), layout | animatable);
    reg(P::MarginLeft, "margin-left", K::Length, px0, layout | animatable);
    reg(P::MarginTop, "margin-top", K::Length, px0, layout | animatable);
    reg(P::MarginRight, "margin-right", K::Length, px0, layout | animatable);
    reg(P::MarginBottom, "margin-bottom", K::Length, px0, layout | animatable);
    reg(P::PaddingLeft, "padding-left", K::Length, px0, layout | animatable);
    reg(P::PaddingTop, "padding-top", K::Length, px0, layout | animatable);
    reg(P::PaddingRight, "padding-right", K::Length, px0, layout | animatable);
    reg(P::PaddingBottom, "padding-bottom", K::Length, px0, layout | animatable);
    // Border widths are plain floats, not Lengths, so they can hold neither `auto` nor a
    // percentage.
    reg(P::BorderLeftWidth, "border-left-width", K::Float, 0.0f, layout | animatable);
    reg(P::BorderTopWidth, "border-top-width", K::Float, 0.0f, layout | animatable);
    reg(P::BorderRightWidth, "border-right-width", K::Float, 0.0f, layout | animatable);
    reg(P::BorderBottomWidth, "border-bottom-width", K::Float, 0.0f, layout | animatable);
    reg(P::BorderLeftColor, "border-left-color", K::Color, clear, animatable);
    reg(P::BorderTopColor, "border-top-color", K::Color, clear, animatable);
    reg(P::BorderRightColor, "border-right-color", K::Color, clear, animatable);
    reg(P::BorderBottomColor, "border-bottom-color", K::Color, clear, animatable);
    reg(P::BorderTopLeftRadius, "border-top-left-radius", K::Float, 0.0f, animatable);
    reg(P::BorderTopRightRadius, "border-top-right-radius", K::Float, 0.0f, animatable);
    reg(P::BorderBottomRightRadius, "border-bottom-right-radius", K::Float, 0.0f, animatable);
    reg(P::BorderBottomLeftRadius, "border-bottom-left-radius", K::Float, 0.0f, animatable);
    reg(P::FlexDirection, "flex-direction", K::Keyword, 0, layout,
        {{"column", 0}, {"column-reverse", 1}, {"row", 2}, {"row-reverse", 3}});
    // These initial values apply when nothing sets the property. They differ from what the `flex`
    // shorthand fills in: there an omitted grow is 1, here it is 0.
    reg(P::FlexGrow, "flex-grow", K::Float, 0.0f, layout | animatable);
    reg(P::FlexShrink, "flex-shrink", K::Float, 1.0f, layout | animatable);
    reg(P::FlexBasis, "flex-basis", K::Length, autoLen, layout | animatable);
    reg(P::FlexWrap, "flex-wrap", K::Keyword, 0, layout, {{"nowrap", 0}, {"wrap", 1}, {"wrap-reverse", 2}});
    reg(P::JustifyContent, "justify-content", K::Keyword, 0, layout,
        {{"flex-start", 0}, {"center", 1}, {"flex-end", 2}, {"space-between", 3}, {"space-around", 4}, {"space-evenly", 5}},
        {"start", "end", "left", "right", "normal", "stretch"});
    // `auto` is a value of align-self only.
    const std::vector<KeywordEntry> alignItems{{"flex-start", 1}, {"center", 2}, {"flex-end", 3}, {"stretch", 4}};
    // Words shared with align-items keep the same numbers, so flex-start is 1 in both. The number
    // 0 is left for `auto`, and align-items has no word for it.
    const std::vector<KeywordEntry> alignSelf{{"auto", 0}, {"flex-start", 1}, {"center", 2}, {"flex-end", 3}, {"stretch", 4}};
    const std::vector<std::string_view> otherAlign{"baseline", "first", "last", "start", "end", "self-start", "self-end", "normal"};
    reg(P::AlignItems, "align-items", K::Keyword, static_cast<int>(Align::Stretch), layout, alignItems, otherAlign);
    reg(P::AlignSelf, "align-self", K::Keyword, 0, layout, alignSelf, otherAlign);
    reg(P::BackgroundColor, "background-color", K::Color, clear, animatable);
    reg(P::BackgroundImage, "background-image", K::Image, engine::ui::BackgroundImage{}, plain);
    reg(P::BackgroundTint, "background-tint", K::Color, engine::Color{1, 1, 1, 1}, animatable);
    // stretch (the default) fills the box; contain and cover keep the picture's shape.
    reg(P::BackgroundSize, "background-size", K::Keyword, 0, plain, {{"stretch", 0}, {"contain", 1}, {"cover", 2}}, {"auto"});
    reg(P::Opacity, "opacity", K::Float, 1.0f, animatable);
    reg(P::Translate, "translate", K::Translate, engine::ui::Translate{}, animatable);
    reg(P::Scale, "scale", K::Scale, engine::ui::Scale{}, animatable);
    reg(P::Rotate, "rotate", K::Float, 0.0f, animatable);
    reg(P::Color, "color", K::Color, engine::Color{0, 0, 0, 1}, inherited | animatable);
    reg(P::FontSize, "font-size", K::Float, 14.0f, inherited | layout | animatable);
    reg(P::FontWeight, "font-weight", K::Keyword, 0, inherited | layout, {{"normal", 0}, {"bold", 1}}, {"bolder", "lighter"});
    reg(P::TextAlign, "text-align", K::Keyword, 0, inherited,
        {{"upper-left", 0}, {"upper-center", 1}, {"upper-right", 2}, {"middle-left", 3}, {"middle-center", 4},
         {"middle-right", 5}, {"lower-left", 6}, {"lower-center", 7}, {"lower-right", 8},
         {"left", 0}, {"center", 4}, {"right", 2}},
        {"justify", "start", "end", "match-parent"});
    reg(P::WhiteSpace, "white-space", K::Keyword, 0, inherited | layout, {{"normal", 0}, {"nowrap", 1}}, {"pre", "pre-wrap", "pre-line", "break-spaces"});
    reg(P::Overflow, "overflow", K::Keyword, 0, plain, {{"visible", 0}, {"hidden", 1}}, {"scroll", "auto", "clip"});
    // The four transition properties hold parallel lists. The initial lists have one entry each:
    // all properties, 0 seconds, ease, no delay.
    reg(P::TransitionProperty, "transition-property", K::Names, NameList{"all"}, plain);
    reg(P::TransitionDuration, "transition-duration", K::Times, TimeList{0.0f}, plain);
    reg(P::TransitionTimingFunction, "transition-timing-function", K::Easings, EasingList{Easing::Ease}, plain);
    reg(P::TransitionDelay, "transition-delay", K::Times, TimeList{0.0f}, plain);
    return r;
}

// The function-local static is built once, on the first call, and initialised thread-safely by the
// language. References handed out by Info therefore stay valid until the program shuts down.
const std::array<PropertyInfo, kPropertyCount>& Registry() {
    static const auto registry = BuildRegistry();
    return registry;
}

using css::ComponentSpan;
using css::ComponentValue;
using css::TokenType;

// One declaration being read: its source (for resource() paths) and the first feature met that
// CSS has and the toolkit does not, reported only if the declaration is not taken.
struct ValueReader {
    std::string_view source;
    std::string unsupported;
};

// Wraps one component as a span so that ReadLonghand can read a single word of a shorthand. It
// views the component without copying it.
ComponentSpan One(const ComponentValue* v) { return ComponentSpan(v, 1); }

// Both ends are included. Callers use this to name groups such as the four border widths, so it
// depends on the order of the PropertyId enumerators: moving one, or inserting another inside a
// group, silently changes which rules a property gets.
bool InRange(P id, P first, P last) { return id >= first && id <= last; }

// Float properties share a storage type but not a syntax, so the id picks the accepted units. Each
// branch returns by itself; only the flex factors reach the end.
std::optional<StyleValue> ReadFloat(P id, const ComponentValue& v, ValueReader& r) {
    if (id == P::Rotate) {
        if (css::IsIdent(v, "none")) return StyleValue{0.0f};
        if (auto a = css::ReadAngle(v, r.unsupported)) return StyleValue{*a};
        return std::nullopt;
    }
    if (id == P::FontSize) {
        // The feature is noted before the read is tried. That does no harm when the read succeeds,
        // since ReadDeclaration looks at the note only after a failure.
        if (v.Is(TokenType::Ident)) r.unsupported = "font-size keywords";
        if (v.Is(TokenType::Percentage)) r.unsupported = "font-size percentages";
        if (auto px = css::ReadPixels(v, false, r.unsupported)) return StyleValue{*px};
        return std::nullopt;
    }
    // Covers all four sides, relying on the enumerators from BorderLeftWidth to BorderBottomWidth
    // being neighbours.
    if (InRange(id, P::BorderLeftWidth, P::BorderBottomWidth)) {
        if (css::IsIdent(v, "thin") || css::IsIdent(v, "medium") || css::IsIdent(v, "thick")) r.unsupported = "border-width keywords";
        if (auto px = css::ReadPixels(v, false, r.unsupported)) return StyleValue{*px};
        return std::nullopt;
    }
    if (InRange(id, P::BorderTopLeftRadius, P::BorderBottomLeftRadius)) {
        if (v.Is(TokenType::Percentage)) r.unsupported = "border-radius percentages";
        if (auto px = css::ReadPixels(v, false, r.unsupported)) return StyleValue{*px};
        return std::nullopt;
    }
    if (id == P::Opacity) {
        // Any number: the computed value is clamped to [0, 1] (see StyleResolver).
        if (auto o = css::ReadNumberOrPercent(v, true)) return StyleValue{*o};
        return std::nullopt;
    }
    // flex-grow and flex-shrink.
    if (auto f = css::ReadNumber(v, false)) return StyleValue{*f};
    return std::nullopt;
}

// Says which special words and signs a length property takes. Offsets and margins may be `auto` or
// negative, sizes and minimum sizes may be `auto`, maximum sizes may be `none`. Anything else,
// padding for example, keeps the defaults of LengthRules.
css::LengthRules RulesOf(P id) {
    css::LengthRules rules;
    if (InRange(id, P::Left, P::Bottom) || InRange(id, P::MarginLeft, P::MarginBottom)) {
        rules.autoOk = true;
        rules.negativeOk = true;
    } else if (InRange(id, P::Width, P::MinHeight) || id == P::FlexBasis) {
        rules.autoOk = true;
    } else if (id == P::MaxWidth || id == P::MaxHeight) {
        rules.noneOk = true;
    }
    return rules;
}

// Looks the word up in the property's own table and returns its number. Several words may share a
// number: for text-align both `left` and `upper-left` give 0.
std::optional<StyleValue> ReadKeyword(P id, const ComponentValue& v, ValueReader& r) {
    const PropertyInfo& info = Info(id);
    if (id == P::FontWeight && v.Is(TokenType::Number)) r.unsupported = "numeric font-weight";
    if (!v.Is(TokenType::Ident)) return std::nullopt;
    // The tables hold lower-case words and are compared exactly, so the input is lowered first to
    // make `FLEX` match `flex`.
    const std::string word = css::AsciiLower(v.token.text);
    for (const auto& kw : info.keywords)
        if (word == kw.name) return StyleValue{kw.value};
    // The value is refused either way; a match only improves the message. `display: grid` is
    // reported as unsupported with "display: grid", while a word in neither list leaves no note
    // here and ends as a bad value.
    for (std::string_view other : info.otherCssKeywords)
        if (word == other) r.unsupported = std::string(info.name) + ": " + word;
    return std::nullopt;
}

// Expects a word that is already lower case. ReadDeclaration handles `initial` before asking, so
// there only the other four are turned away; in transition name lists all five are refused.
bool IsCssWideKeyword(std::string_view lower) {
    return lower == "inherit" || lower == "initial" || lower == "unset" || lower == "revert" || lower == "revert-layer";
}

// Reads the value of one long-hand by the kind in its table row. It returns nothing when the value
// does not fit, and may leave the reason in `r.unsupported`. The alternative it stores must match
// the kind, because `initial` hands out the table's value for the same property.
std::optional<StyleValue> ReadLonghand(P id, ComponentSpan value, ValueReader& r) {
    const PropertyInfo& info = Info(id);
    const std::vector<const ComponentValue*> words = css::Words(value);
    if (words.empty()) return std::nullopt;
    // Stays null unless the value is exactly one word. Single-value kinds refuse a null here, so
    // `width: 1px 2px` fails instead of using the first word.
    const ComponentValue* single = words.size() == 1 ? words[0] : nullptr;
    switch (info.kind) {
        case K::Float:
            if (!single) return std::nullopt;
            return ReadFloat(id, *single, r);
        case K::Length: {
            if (!single) return std::nullopt;
            if (id == P::FlexBasis && css::IsIdent(*single, "content")) r.unsupported = "flex-basis: content";
            if (auto l = css::ReadLength(*single, RulesOf(id), r.unsupported)) return StyleValue{*l};
            return std::nullopt;
        }
        case K::Color: {
            if (!single) return std::nullopt;
            if (auto c = css::ReadColor(*single, r.unsupported)) return StyleValue{*c};
            return std::nullopt;
        }
        case K::Keyword:
            if (!single) return std::nullopt;
            return ReadKeyword(id, *single, r);
        case K::Translate: {
            if (single && css::IsIdent(*single, "none")) return StyleValue{engine::ui::Translate{}};
            // Three words are valid CSS but have no place in a two-axis Translate, so they are
            // reported as unsupported. Four or more are simply a bad value.
            if (words.size() == 3) r.unsupported = "translate along z";
            if (words.size() > 2) return std::nullopt;
            const css::LengthRules rules{false, false, true, true};
            auto x = css::ReadLength(*words[0], rules, r.unsupported);
            // A missing second word means no vertical movement: `translate: 10px` gives x 10px and
            // y 0px.
            auto y = words.size() > 1 ? css::ReadLength(*words[1], rules, r.unsupported) : std::optional<Length>(Length::Px(0));
            if (!x || !y) return std::nullopt;
            return StyleValue{engine::ui::Translate{*x, *y}};
        }
        case K::Scale: {
            if (single && css::IsIdent(*single, "none")) return StyleValue{engine::ui::Scale{}};
            if (words.size() > 3) return std::nullopt;
            std::vector<float> v;
            for (const ComponentValue* w : words) {
                auto f = css::ReadNumberOrPercent(*w, true);
                if (!f) return std::nullopt;
                v.push_back(*f);
            }
            // One number scales x and y alike and leaves z at 1. So `scale: 2` gives 2, 2, 1, and
            // `scale: 2 3` gives 2, 3, 1. Index 0 is always there because an empty value was
            // refused above.
            return StyleValue{engine::ui::Scale{v[0], v.size() > 1 ? v[1] : v[0], v.size() > 2 ? v[2] : 1.0f}};
        }
        case K::Image: {
            if (!single) return std::nullopt;
            auto path = css::ReadImage(*single, r.source, r.unsupported);
            if (!path) return std::nullopt;
            // An empty path is a successful read that means no image, unlike the missing result
            // above, which is a failure.
            if (path->empty()) return StyleValue{engine::ui::BackgroundImage{}};
            return StyleValue{engine::ui::BackgroundImage::FromPath(*path)};
        }
        // Names are stored in lower case and are not checked against the property table, so an
        // unknown property name is accepted here.
        case K::Names: {
            NameList names;
            const auto parts = css::SplitCommas(value);
            for (ComponentSpan part : parts) {
                if (part.size() != 1 || !part[0].Is(TokenType::Ident)) return std::nullopt;
                const std::string name = css::AsciiLower(part[0].token.text);
                // `none` stands alone; the keywords every property takes name no property.
                if ((name == "none" && parts.size() > 1) || IsCssWideKeyword(name)) return std::nullopt;
                names.push_back(name);
            }
            return StyleValue{names};
        }
        case K::Times: {
            TimeList times;
            for (ComponentSpan part : css::SplitCommas(value)) {
                if (part.size() != 1) return std::nullopt;
                // Only a delay may be negative; a negative duration makes the whole declaration
                // fail.
                auto t = css::ReadTime(part[0], id == P::TransitionDelay, r.unsupported);
                if (!t) return std::nullopt;
                times.push_back(*t);
            }
            return StyleValue{times};
        }
        case K::Easings: {
            EasingList list;
            for (ComponentSpan part : css::SplitCommas(value)) {
                if (part.size() != 1) return std::nullopt;
                auto e = css::ReadEasing(part[0], r.unsupported);
                if (!e) return std::nullopt;
                list.push_back(*e);
            }
            return StyleValue{list};
        }
    }
    return std::nullopt;
}

// Expands 1-4 values in CSS box order (top, right, bottom, left).
bool ReadBox(ComponentSpan value, std::array<P, 4> trbl, ValueReader& r, std::vector<Declaration>& out) {
    // Each word is read with the long-hand of its own position, so a box shorthand accepts exactly
    // what its long-hands accept. One bad word fails the whole shorthand.
    const auto words = css::Words(value);
    if (words.empty() || words.size() > 4) return false;
    std::vector<StyleValue> v;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A slash separates the two radii of an elliptical corner. The note goes in first; the
        // slash itself then fails to read as a radius, which ends the loop with that note set.
        if (words[i]->IsDelim('/') && trbl[0] == P::BorderTopLeftRadius) r.unsupported = "elliptical border-radius";
        auto parsed = ReadLonghand(trbl[i], One(words[i]), r);
        if (!parsed) return false;
        v.push_back(std::move(*parsed));
    }
    // Missing sides copy the opposite one. `1px 2px 3px` gives top 1, right 2, bottom 3 and left
    // 2, because left falls back to right. With a single value, right is already the first value,
    // so left follows it too. The references stay valid because `v` no longer grows.
    const std::size_t n = v.size();
    const StyleValue& top = v[0];
    const StyleValue& right = n > 1 ? v[1] : v[0];
    const StyleValue& bottom = n > 2 ? v[2] : v[0];
    const StyleValue& left = n > 3 ? v[3] : right;
    out.emplace_back(trbl[0], top);
    out.emplace_back(trbl[1], right);
    out.emplace_back(trbl[2], bottom);
    out.emplace_back(trbl[3], left);
    return true;
}

// `transition: [none | <property>] || <duration> || <easing> || <delay>`, comma-separated.
bool ReadTransition(ComponentSpan value, ValueReader& r, std::vector<Declaration>& out) {
    // Every comma-separated item adds one entry to each of the four lists, so the same index in
    // all of them describes one transition. `opacity 0.2s, width 1s 0.5s` gives durations 0.2 and
    // 1, and delays 0 and 0.5.
    NameList names;
    TimeList durations, delays;
    EasingList easings;
    const auto items = css::SplitCommas(value);
    for (ComponentSpan item : items) {
        const auto words = css::Words(item);
        // An empty item, such as one left by a stray comma, makes the whole value invalid.
        if (words.empty()) return false;
        std::optional<std::string> name;
        std::optional<float> duration, delay;
        std::optional<Easing> easing;
        for (const ComponentValue* w : words) {
            // The order of the tests decides what a word means: time, then easing, then property
            // name. A word that reads as an easing, such as `ease`, is therefore never taken as a
            // property name.
            if (auto t = css::ReadTime(*w, true, r.unsupported)) {
                // The first time is the duration, the second the delay; a negative one can
                // only be the delay.
                if (!duration && *t >= 0) duration = t;
                else if (!delay) delay = t;
                else return false;
            } else if (auto e = css::ReadEasing(*w, r.unsupported)) {
                if (easing) return false;
                easing = e;
            } else if (w->Is(TokenType::Ident) && !name) {
                const std::string n = css::AsciiLower(w->token.text);
                // `none` switches transitions off as a whole, so it cannot stand beside other
                // items. The same rule holds for transition-property in ReadLonghand.
                if (IsCssWideKeyword(n) || (n == "none" && items.size() > 1)) return false;
                name = n;
            } else {
                return false;
            }
        }
        // Defaults are pushed for parts left out, which keeps the four lists the same length.
        names.push_back(name.value_or("all"));
        durations.push_back(duration.value_or(0.0f));
        delays.push_back(delay.value_or(0.0f));
        easings.push_back(easing.value_or(Easing::Ease));
    }
    // Nothing is written until every item has been read, so a bad later item leaves no partial
    // result.
    out.emplace_back(P::TransitionProperty, names);
    out.emplace_back(P::TransitionDuration, durations);
    out.emplace_back(P::TransitionTimingFunction, easings);
    out.emplace_back(P::TransitionDelay, delays);
    return true;
}

// `flex: none | auto | [<grow> <shrink>?] || <basis>`; an omitted grow or shrink is 1, an
// omitted basis 0.
bool ReadFlex(ComponentSpan value, ValueReader& r, std::vector<Declaration>& out) {
    const auto words = css::Words(value);
    if (words.empty() || words.size() > 3) return false;
    // These words are handled before the general grammar, where `auto` alone would be read as a
    // basis with both factors 1 and `none` is no basis at all. `none` gives factors 0 and 0,
    // `auto` gives 1 and 1, both with an automatic basis.
    if (words.size() == 1 && (css::IsIdent(*words[0], "none") || css::IsIdent(*words[0], "auto"))) {
        const float factor = css::IsIdent(*words[0], "auto") ? 1.0f : 0.0f;
        out.insert(out.end(), {{P::FlexGrow, factor}, {P::FlexShrink, factor}, {P::FlexBasis, Length::Auto()}});
        return true;
    }
    auto readBasis = [&](const ComponentValue& w) -> std::optional<Length> {
        if (css::IsIdent(w, "content")) r.unsupported = "flex-basis: content";
        return css::ReadLength(w, RulesOf(P::FlexBasis), r.unsupported);
    };
    std::optional<float> grow, shrink;
    std::optional<Length> basis;
    std::size_t i = 0;
    // A number is a flex factor first: only after both factors may a bare 0 be the basis.
    if (!words[i]->Is(TokenType::Number)) {
        basis = readBasis(*words[i]);
        if (!basis) return false;
        ++i;
    }
    if (i < words.size() && words[i]->Is(TokenType::Number)) {
        grow = css::ReadNumber(*words[i++], false);
        if (!grow) return false;
        // A second number is always shrink. `2 0` gives grow 2, shrink 0 and the default basis
        // 0px, whereas in `1 1 0` the last 0 is left over for the basis.
        if (i < words.size() && words[i]->Is(TokenType::Number)) {
            shrink = css::ReadNumber(*words[i++], false);
            if (!shrink) return false;
        }
    }
    if (i < words.size() && !basis && grow) {
        basis = readBasis(*words[i++]);
        if (!basis) return false;
    }
    // Leftover words make the value invalid. `1 100px 1` reads a grow factor and a basis, stops at
    // word 2 of 3 and fails, since the two factors must stand together.
    if (i != words.size() || (!grow && !basis)) return false;
    out.insert(out.end(), {{P::FlexGrow, grow.value_or(1.0f)},
                           {P::FlexShrink, shrink.value_or(1.0f)},
                           {P::FlexBasis, basis.value_or(Length::Px(0))}});
    return true;
}

// The long-hands a shorthand sets, for `initial`.
std::vector<P> LonghandsOf(std::string_view name) {
    // The order matters beyond `initial`: ReadDeclaration passes the four box lists to ReadBox,
    // which assigns values by position. Sides run top, right, bottom, left; corners run clockwise
    // from the top left.
    if (name == "margin") return {P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft};
    if (name == "padding") return {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft};
    if (name == "border-width") return {P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth};
    if (name == "border-color") return {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor, P::BorderLeftColor};
    if (name == "border-radius")
        return {P::BorderTopLeftRadius, P::BorderTopRightRadius, P::BorderBottomRightRadius, P::BorderBottomLeftRadius};
    if (name == "flex") return {P::FlexGrow, P::FlexShrink, P::FlexBasis};
    if (name == "transition")
        return {P::TransitionProperty, P::TransitionDuration, P::TransitionTimingFunction, P::TransitionDelay};
    // A plain property stands for itself. An empty result tells ReadDeclaration that the name is
    // unknown.
    if (auto id = FindProperty(name)) return {*id};
    return {};
}

// Searches nested components too, so a var() inside another function, as in `rgba(var(--c), 1)`,
// is found as well.
bool UsesVar(ComponentSpan value) {
    for (const ComponentValue& v : value) {
        if (v.Is(TokenType::Function) && css::EqualsIgnoringAsciiCase(v.token.text, "var")) return true;
        if (!v.children.empty() && UsesVar(v.children)) return true;
    }
    return false;
}

// Returns the source text from the start of the first component to the end of the last, for use in
// messages. The offsets only make sense against the text the components were read from; if they do
// not fit it, the result is empty.
std::string TextOf(ComponentSpan value, std::string_view source) {
    if (value.empty()) return {};
    const std::size_t begin = value.front().token.begin, end = value.back().end;
    if (begin > end || end > source.size()) return {};
    return std::string(source.substr(begin, end - begin));
}

}  // namespace

// The id is used directly as an index with no range check, so it must name a real property below
// kPropertyCount.
const PropertyInfo& Info(PropertyId id) { return Registry()[static_cast<std::size_t>(id)]; }

// Knows long-hands only; shorthands such as `margin` are found by LonghandsOf. Case is ignored
// because the name is lowered before the lookup.
std::optional<PropertyId> FindProperty(std::string_view cssName) {
    static const std::unordered_map<std::string_view, PropertyId> byName = [] {
        std::unordered_map<std::string_view, PropertyId> m;
        // The keys are views of names owned by the registry, which lives as long as this map needs
        // it.
        for (std::size_t i = 0; i < kPropertyCount; ++i) m.emplace(Registry()[i].name, static_cast<PropertyId>(i));
        return m;
    }();
    auto it = byName.find(css::AsciiLower(cssName));
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

// Reads one declaration and appends its long-hands to `out`. No result means success; otherwise
// the problem says whether the value is unsupported CSS or a mistake, and `out` is left as it was.
std::optional<DeclarationProblem> ReadDeclaration(std::string_view name, ComponentSpan value, std::string_view source,
                                                  std::vector<Declaration>& out) {
    value = css::TrimWhitespace(value);
    const std::string lower = css::AsciiLower(name);
    auto unsupported = [](std::string feature) { return DeclarationProblem{true, std::move(feature)}; };
    auto badValue = [&] {
        return DeclarationProblem{false, "bad value \"" + TextOf(value, source) + "\" for \"" + std::string(name) + "\""};
    };
    // Custom properties must be caught before the name lookup, which would otherwise report them
    // as unknown properties.
    if (lower.rfind("--", 0) == 0) return unsupported("custom properties");
    const std::vector<P> longhands = LonghandsOf(lower);
    if (longhands.empty()) return DeclarationProblem{false, "unknown property \"" + std::string(name) + "\""};
    // Checked before any reader runs, since the readers cannot judge a value whose real content is
    // behind var().
    if (UsesVar(value)) return unsupported("var()");
    const auto words = css::Words(value);
    if (words.size() == 1 && words[0]->Is(TokenType::Ident)) {
        const std::string keyword = css::AsciiLower(words[0]->token.text);
        if (keyword == "initial") {
            // A shorthand resets every long-hand it covers: `flex: initial` gives grow 0, shrink 1
            // and basis auto, which no reader of the shorthand itself would produce from that
            // word.
            for (P id : longhands) out.emplace_back(id, Info(id).initial);
            return std::nullopt;
        }
        if (IsCssWideKeyword(keyword)) return unsupported(keyword);
    }
    ValueReader r{source, {}};
    // Results are collected here first, so a shorthand that fails halfway adds nothing to `out`.
    std::vector<Declaration> parsed;
    bool ok = false;
    if (lower == "margin" || lower == "padding" || lower == "border-width" || lower == "border-color" || lower == "border-radius") {
        std::array<P, 4> trbl{};
        // The array has room for four ids, and the lists for these five names have exactly four. A
        // name added to the condition must keep to that.
        std::copy(longhands.begin(), longhands.end(), trbl.begin());
        ok = ReadBox(value, trbl, r, parsed);
    } else if (lower == "transition") {
        ok = ReadTransition(value, r, parsed);
    } else if (lower == "flex") {
        ok = ReadFlex(value, r, parsed);
    } else if (auto v = ReadLonghand(longhands[0], value, r)) {
        parsed.emplace_back(longhands[0], std::move(*v));
        ok = true;
    }
    // A noted feature wins over the generic message. `font-size: large` is reported as unsupported
    // keywords, while a value with no note is quoted back as bad.
    if (!ok) return r.unsupported.empty() ? badValue() : unsupported(r.unsupported);
    out.insert(out.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    return std::nullopt;
}

// Reads one name and value given as separate strings. It returns true and appends to `out` on
// success; on failure it sets `error` and leaves `out` alone. `error` is not cleared on success.
bool ParseDeclaration(std::string_view name, std::string_view value, std::vector<Declaration>& out, std::string& error) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.front() == '\n')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n')) name.remove_suffix(1);
    // Kept in a local because the span given to ReadDeclaration points into it.
    const css::Components components = css::ReadComponents(value);
    const auto problem = ReadDeclaration(name, components, value, out);
    if (!problem) return true;
    error = problem->unsupported ? "\"" + std::string(name) + "\" uses what the toolkit does not support (" + problem->message + ")"
                                 : problem->message;
    return false;
}

// Reads a list of declarations and sends results and problems to the sink. A bad item is reported
// and skipped, so those after it still count. `source` must be the text that `contents` was read
// from, as offsets into it are used for messages and passed to the callbacks.
void ReadDeclarations(ComponentSpan contents, std::string_view source, const DeclarationSink& sink) {
    auto text = [&](const css::DeclarationItem& item) {
        // Ranges that are empty or run past the source give an empty string, so the message is
        // still built.
        if (item.valueEnd <= item.valueBegin || item.valueEnd > source.size()) return std::string();
        return std::string(source.substr(item.valueBegin, item.valueEnd - item.valueBegin));
    };
    for (const css::DeclarationItem& item : css::ReadDeclarationList(contents)) {
        using Kind = css::DeclarationItem::Kind;
        switch (item.kind) {
            case Kind::AtRule:
                sink.unsupported(item.begin, "@" + css::AsciiLower(item.name));
                break;
            case Kind::NestedRule:
                sink.unsupported(item.begin, "nested rules");
                break;
            case Kind::Junk:
                sink.error(item.begin, (item.name.empty() ? "not a declaration \"" : "declaration without ':' \"") + text(item) + "\"");
                break;
            case Kind::Declaration: {
                // Important declarations go to a list of their own. Both list pointers are
                // followed without a check, so the caller must set them before the call.
                std::vector<Declaration>& target = item.important ? *sink.important : *sink.normal;
                if (const auto problem = ReadDeclaration(item.name, item.value, source, target)) {
                    if (problem->unsupported) sink.unsupported(item.begin, problem->message);
                    else sink.error(item.begin, problem->message);
                }
                break;
            }
        }
    }
}

// Reads a whole block of text at once. The sink points straight into the block being returned, and
// it is used only during this call.
DeclarationBlock ParseDeclarationBlock(std::string_view text) {
    DeclarationBlock block;
    const css::Components components = css::ReadComponents(text);
    DeclarationSink sink;
    sink.normal = &block.normal;
    sink.important = &block.important;
    // The position of each problem is dropped here, since the block keeps only messages. Callers
    // that need offsets can use ReadDeclarations with their own sink.
    sink.error = [&](std::size_t, const std::string& message) { block.errors.push_back(message); };
    sink.unsupported = [&](std::size_t, const std::string& feature) { block.unsupported.push_back(feature); };
    ReadDeclarations(components, text, sink);
    return block;
}

// Accepts exactly one colour; empty text or a second word gives no result.
std::optional<engine::Color> ParseColor(std::string_view text) {
    const css::Components components = css::ReadComponents(text);
    const auto words = css::Words(components);
    if (words.size() != 1) return std::nullopt;
    // ReadColor needs a place for its note, but it is thrown away here, so the caller cannot tell
    // an unsupported colour from a wrong one.
    std::string unsupported;
    return css::ReadColor(*words[0], unsupported);
}

std::optional<Easing> ParseEasing(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Looks up names only, ignoring case and the spaces around the text.
    return css::EasingByName(css::AsciiLower(text));
}

std::string_view EasingName(Easing e) { return css::NameOfEasing(e); }

// Makes a readable form of a value, not CSS that can be parsed back: keywords print as their
// stored number, so `display: none` gives 1, and lists end with a trailing space, as in "0.2s 1s
// ".
std::string ToString(const StyleValue& value) {
    std::ostringstream os;
    auto len = [&](const Length& l) {
        if (l.IsAuto()) os << "auto";
        else if (l.IsNone()) os << "none";
        else os << l.value << (l.IsPercent() ? "%" : "px");
    };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The chain has no final else, so a type newly added to StyleValue would still compile
            // and print nothing until it gets a branch here.
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) os << v;
            else if constexpr (std::is_same_v<T, Length>) len(v);
            else if constexpr (std::is_same_v<T, engine::Color>) os << "rgba(" << v.r << "," << v.g << "," << v.b << "," << v.a << ")";
            else if constexpr (std::is_same_v<T, engine::ui::Translate>) { len(v.x); os << ' '; len(v.y); }
            else if constexpr (std::is_same_v<T, engine::ui::Scale>) os << v.x << ' ' << v.y << ' ' << v.z;
            else if constexpr (std::is_same_v<T, engine::ui::BackgroundImage>) os << "url(" << v.path << ")#" << v.texture;
            else if constexpr (std::is_same_v<T, NameList>) { for (auto& n : v) os << n << ' '; }
            else if constexpr (std::is_same_v<T, TimeList>) { for (auto t : v) os << t << "s "; }
            else if constexpr (std::is_same_v<T, EasingList>) { for (auto e : v) os << EasingName(e) << ' '; }
        },
        value);
    return os.str();
}

}  // namespace engine::ui
