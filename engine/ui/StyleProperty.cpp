#include "engine/ui/StyleProperty.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

namespace engine::ui {
namespace {

using P = PropertyId;
using K = ValueKind;

std::vector<KeywordEntry> DisplayKw() { return {{"flex", 0}, {"none", 1}}; }

std::array<PropertyInfo, kPropertyCount> BuildRegistry() {
    const Length px0 = Length::Px(0);
    const Length autoLen = Length::Auto();
    const engine::Color clear{0, 0, 0, 0};
    std::array<PropertyInfo, kPropertyCount> r{};
    constexpr PropertyFlags plain = PropertyFlags::None;
    constexpr PropertyFlags inherited = PropertyFlags::Inherited;
    constexpr PropertyFlags layout = PropertyFlags::AffectsLayout;
    constexpr PropertyFlags animatable = PropertyFlags::Animatable;
    auto reg = [&](P id, const char* name, K kind, StyleValue initial, PropertyFlags flags,
                   std::vector<KeywordEntry> kw = {}) {
        r[static_cast<std::size_t>(id)] = PropertyInfo{name, kind, std::move(initial), flags, std::move(kw)};
    };
    reg(P::Display, "display", K::Keyword, 0, layout, DisplayKw());
    reg(P::Visibility, "visibility", K::Keyword, 0, inherited, {{"visible", 0}, {"hidden", 1}});
    reg(P::Position, "position", K::Keyword, 0, layout, {{"relative", 0}, {"absolute", 1}});
    reg(P::Left, "left", K::Length, autoLen, layout | animatable);
    reg(P::Top, "top", K::Length, autoLen, layout | animatable);
    reg(P::Right, "right", K::Length, autoLen, layout | animatable);
    reg(P::Bottom, "bottom", K::Length, autoLen, layout | animatable);
    reg(P::Width, "width", K::Length, autoLen, layout | animatable);
    reg(P::Height, "height", K::Length, autoLen, layout | animatable);
    reg(P::MinWidth, "min-width", K::Length, autoLen, layout | animatable);
    reg(P::MinHeight, "min-height", K::Length, autoLen, layout | animatable);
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
    reg(P::FlexGrow, "flex-grow", K::Float, 0.0f, layout | animatable);
    reg(P::FlexShrink, "flex-shrink", K::Float, 1.0f, layout | animatable);
    reg(P::FlexBasis, "flex-basis", K::Length, autoLen, layout | animatable);
    reg(P::FlexWrap, "flex-wrap", K::Keyword, 0, layout, {{"nowrap", 0}, {"wrap", 1}, {"wrap-reverse", 2}});
    reg(P::JustifyContent, "justify-content", K::Keyword, 0, layout,
        {{"flex-start", 0}, {"center", 1}, {"flex-end", 2}, {"space-between", 3}, {"space-around", 4}, {"space-evenly", 5}});
    const std::vector<KeywordEntry> align{{"auto", 0}, {"flex-start", 1}, {"center", 2}, {"flex-end", 3}, {"stretch", 4}};
    reg(P::AlignItems, "align-items", K::Keyword, static_cast<int>(Align::Stretch), layout, align);
    reg(P::AlignSelf, "align-self", K::Keyword, 0, layout, align);
    reg(P::BackgroundColor, "background-color", K::Color, clear, animatable);
    reg(P::BackgroundImage, "background-image", K::Image, engine::ui::BackgroundImage{}, plain);
    reg(P::BackgroundTint, "background-tint", K::Color, engine::Color{1, 1, 1, 1}, animatable);
    // stretch (the default) fills the box; contain and cover keep the picture's shape.
    reg(P::BackgroundSize, "background-size", K::Keyword, 0, plain, {{"stretch", 0}, {"contain", 1}, {"cover", 2}});
    reg(P::Opacity, "opacity", K::Float, 1.0f, animatable);
    reg(P::Translate, "translate", K::Translate, engine::ui::Translate{}, animatable);
    reg(P::Scale, "scale", K::Scale, engine::ui::Scale{}, animatable);
    reg(P::Rotate, "rotate", K::Float, 0.0f, animatable);
    reg(P::Color, "color", K::Color, engine::Color{0, 0, 0, 1}, inherited | animatable);
    reg(P::FontSize, "font-size", K::Float, 14.0f, inherited | layout | animatable);
    reg(P::FontWeight, "font-weight", K::Keyword, 0, inherited | layout, {{"normal", 0}, {"bold", 1}});
    reg(P::TextAlign, "text-align", K::Keyword, 0, inherited,
        {{"upper-left", 0}, {"upper-center", 1}, {"upper-right", 2}, {"middle-left", 3}, {"middle-center", 4},
         {"middle-right", 5}, {"lower-left", 6}, {"lower-center", 7}, {"lower-right", 8},
         {"left", 0}, {"center", 4}, {"right", 2}});
    reg(P::WhiteSpace, "white-space", K::Keyword, 0, inherited | layout, {{"normal", 0}, {"nowrap", 1}});
    reg(P::Overflow, "overflow", K::Keyword, 0, plain, {{"visible", 0}, {"hidden", 1}});
    reg(P::TransitionProperty, "transition-property", K::Names, NameList{"all"}, plain);
    reg(P::TransitionDuration, "transition-duration", K::Times, TimeList{0.0f}, plain);
    reg(P::TransitionTimingFunction, "transition-timing-function", K::Easings, EasingList{Easing::Ease}, plain);
    reg(P::TransitionDelay, "transition-delay", K::Times, TimeList{0.0f}, plain);
    return r;
}

const std::array<PropertyInfo, kPropertyCount>& Registry() {
    static const auto registry = BuildRegistry();
    return registry;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits on whitespace, keeping parenthesised groups (rgb(1, 2, 3)) together.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size()) break;
        std::size_t start = i;
        int depth = 0;
        while (i < s.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(s[i])))) {
            if (s[i] == '(') ++depth;
            if (s[i] == ')') --depth;
            ++i;
        }
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::vector<std::string_view> SplitCommas(std::string_view s) {
    std::vector<std::string_view> out;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '(') ++depth;
        else if (s[i] == ')') --depth;
        else if (s[i] == ',' && depth == 0) {
            out.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    out.push_back(Trim(s.substr(start)));
    return out;
}

std::optional<float> ParseNumber(std::string_view s, std::string_view& rest) {
    std::string buf(s);
    const char* begin = buf.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    if (end == begin) return std::nullopt;
    rest = s.substr(static_cast<std::size_t>(end - begin));
    return v;
}

std::optional<float> ParsePlainNumber(std::string_view s) {
    std::string_view rest;
    auto v = ParseNumber(Trim(s), rest);
    if (!v || !rest.empty()) return std::nullopt;
    return v;
}

std::optional<Length> ParseLength(std::string_view s) {
    s = Trim(s);
    if (s == "auto") return Length::Auto();
    if (s == "none") return Length::None();
    std::string_view rest;
    auto v = ParseNumber(s, rest);
    if (!v) return std::nullopt;
    if (rest == "px" || (rest.empty())) return Length::Px(*v);
    if (rest == "%") return Length::Percent(*v);
    return std::nullopt;
}

// A pixel-only value (border widths, radii): "4px" or "4".
std::optional<float> ParsePixels(std::string_view s) {
    auto l = ParseLength(s);
    if (!l || !l->IsPx()) return std::nullopt;
    return l->value;
}

std::optional<float> ParseTime(std::string_view s) {
    s = Trim(s);
    std::string_view rest;
    auto v = ParseNumber(s, rest);
    if (!v) return std::nullopt;
    if (rest == "s") return *v;
    if (rest == "ms") return *v / 1000.0f;
    if (rest.empty() && *v == 0) return 0.0f;
    return std::nullopt;
}

std::optional<float> ParseAngle(std::string_view s) {
    s = Trim(s);
    std::string_view rest;
    auto v = ParseNumber(s, rest);
    if (!v) return std::nullopt;
    if (rest == "deg" || rest.empty()) return *v;
    if (rest == "rad") return *v * 57.2957795f;
    if (rest == "turn") return *v * 360.0f;
    return std::nullopt;
}

std::optional<std::string> ParseUrl(std::string_view s) {
    s = Trim(s);
    for (std::string_view fn : {"url(", "resource("}) {
        if (s.substr(0, fn.size()) == fn && !s.empty() && s.back() == ')') {
            std::string_view inner = Trim(s.substr(fn.size(), s.size() - fn.size() - 1));
            if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front())
                inner = inner.substr(1, inner.size() - 2);
            return std::string(inner);
        }
    }
    return std::nullopt;
}

const std::unordered_map<std::string_view, Easing>& EasingNames() {
    static const std::unordered_map<std::string_view, Easing> names{
        {"ease", Easing::Ease}, {"ease-in", Easing::EaseIn}, {"ease-out", Easing::EaseOut},
        {"ease-in-out", Easing::EaseInOut}, {"linear", Easing::Linear},
        {"ease-in-sine", Easing::EaseInSine}, {"ease-out-sine", Easing::EaseOutSine}, {"ease-in-out-sine", Easing::EaseInOutSine},
        {"ease-in-cubic", Easing::EaseInCubic}, {"ease-out-cubic", Easing::EaseOutCubic}, {"ease-in-out-cubic", Easing::EaseInOutCubic},
        {"ease-in-circ", Easing::EaseInCirc}, {"ease-out-circ", Easing::EaseOutCirc}, {"ease-in-out-circ", Easing::EaseInOutCirc},
        {"ease-in-elastic", Easing::EaseInElastic}, {"ease-out-elastic", Easing::EaseOutElastic}, {"ease-in-out-elastic", Easing::EaseInOutElastic},
        {"ease-in-back", Easing::EaseInBack}, {"ease-out-back", Easing::EaseOutBack}, {"ease-in-out-back", Easing::EaseInOutBack},
        {"ease-in-bounce", Easing::EaseInBounce}, {"ease-out-bounce", Easing::EaseOutBounce}, {"ease-in-out-bounce", Easing::EaseInOutBounce},
    };
    return names;
}

std::optional<StyleValue> ParseValue(PropertyId id, std::string_view text) {
    const PropertyInfo& info = Info(id);
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    switch (info.kind) {
        case K::Float: {
            if (id == P::Rotate) {
                auto a = ParseAngle(text);
                if (a) return StyleValue{*a};
                return std::nullopt;
            }
            if (id == P::FontSize || (id >= P::BorderLeftWidth && id <= P::BorderBottomLeftRadius)) {
                auto v = ParsePixels(text);
                if (v) return StyleValue{*v};
                return std::nullopt;
            }
            auto v = ParsePlainNumber(text);
            if (v) return StyleValue{*v};
            return std::nullopt;
        }
        case K::Length: {
            auto l = ParseLength(text);
            if (!l) return std::nullopt;
            if (l->IsNone() && id != P::MaxWidth && id != P::MaxHeight) return std::nullopt;
            return StyleValue{*l};
        }
        case K::Color: {
            auto c = ParseColor(text);
            if (c) return StyleValue{*c};
            return std::nullopt;
        }
        case K::Keyword:
            for (const auto& kw : info.keywords)
                if (text == kw.name) return StyleValue{kw.value};
            return std::nullopt;
        case K::Translate: {
            auto words = SplitWords(text);
            if (words.empty() || words.size() > 2) return std::nullopt;
            auto x = ParseLength(words[0]);
            auto y = words.size() > 1 ? ParseLength(words[1]) : std::optional<Length>(Length::Px(0));
            if (!x || !y || !x->IsDefinite() || !y->IsDefinite()) return std::nullopt;
            return StyleValue{engine::ui::Translate{*x, *y}};
        }
        case K::Scale: {
            auto words = SplitWords(text);
            if (words.empty() || words.size() > 3) return std::nullopt;
            std::vector<float> v;
            for (auto w : words) {
                auto f = ParsePlainNumber(w);
                if (!f) return std::nullopt;
                v.push_back(*f);
            }
            engine::ui::Scale s{v[0], v.size() > 1 ? v[1] : v[0], v.size() > 2 ? v[2] : 1.0f};
            return StyleValue{s};
        }
        case K::Image: {
            if (text == "none") return StyleValue{engine::ui::BackgroundImage{}};
            auto url = ParseUrl(text);
            if (url) return StyleValue{engine::ui::BackgroundImage::FromPath(*url)};
            return std::nullopt;
        }
        case K::Names: {
            NameList names;
            for (auto part : SplitCommas(text)) {
                if (part.empty()) return std::nullopt;
                names.emplace_back(part);
            }
            return StyleValue{names};
        }
        case K::Times: {
            TimeList times;
            for (auto part : SplitCommas(text)) {
                auto t = ParseTime(part);
                if (!t) return std::nullopt;
                times.push_back(*t);
            }
            return StyleValue{times};
        }
        case K::Easings: {
            EasingList list;
            for (auto part : SplitCommas(text)) {
                auto e = ParseEasing(part);
                if (!e) return std::nullopt;
                list.push_back(*e);
            }
            return StyleValue{list};
        }
    }
    return std::nullopt;
}

// Expands 1-4 values in CSS box order (top, right, bottom, left).
bool ParseBox(std::string_view value, std::array<P, 4> trbl, std::vector<Declaration>& out) {
    auto words = SplitWords(value);
    if (words.empty() || words.size() > 4) return false;
    std::vector<StyleValue> v;
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto parsed = ParseValue(trbl[i], words[i]);
        if (!parsed) return false;
        v.push_back(*parsed);
    }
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

bool ParseTransitionShorthand(std::string_view value, std::vector<Declaration>& out) {
    NameList names;
    TimeList durations, delays;
    EasingList easings;
    for (auto item : SplitCommas(value)) {
        auto words = SplitWords(item);
        if (words.empty()) return false;
        std::string name = "all";
        std::optional<float> duration, delay;
        Easing easing = Easing::Ease;
        for (auto w : words) {
            if (auto t = ParseTime(w)) {
                if (!duration) duration = t;
                else if (!delay) delay = t;
                else return false;
            } else if (auto e = ParseEasing(w)) {
                easing = *e;
            } else {
                name = std::string(w);
            }
        }
        names.push_back(name);
        durations.push_back(duration.value_or(0.0f));
        delays.push_back(delay.value_or(0.0f));
        easings.push_back(easing);
    }
    out.emplace_back(P::TransitionProperty, names);
    out.emplace_back(P::TransitionDuration, durations);
    out.emplace_back(P::TransitionTimingFunction, easings);
    out.emplace_back(P::TransitionDelay, delays);
    return true;
}

}  // namespace

const PropertyInfo& Info(PropertyId id) { return Registry()[static_cast<std::size_t>(id)]; }

std::optional<PropertyId> FindProperty(std::string_view cssName) {
    static const std::unordered_map<std::string_view, PropertyId> byName = [] {
        std::unordered_map<std::string_view, PropertyId> m;
        for (std::size_t i = 0; i < kPropertyCount; ++i) m.emplace(Registry()[i].name, static_cast<PropertyId>(i));
        return m;
    }();
    auto it = byName.find(cssName);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

bool ParseDeclaration(std::string_view name, std::string_view value, std::vector<Declaration>& out, std::string& error) {
    name = Trim(name);
    value = Trim(value);
    std::vector<Declaration> parsed;
    bool ok = false;
    bool known = true;
    if (name == "margin") ok = ParseBox(value, {P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft}, parsed);
    else if (name == "padding") ok = ParseBox(value, {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft}, parsed);
    else if (name == "border-width") ok = ParseBox(value, {P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth}, parsed);
    else if (name == "border-color") ok = ParseBox(value, {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor, P::BorderLeftColor}, parsed);
    else if (name == "border-radius") ok = ParseBox(value, {P::BorderTopLeftRadius, P::BorderTopRightRadius, P::BorderBottomRightRadius, P::BorderBottomLeftRadius}, parsed);
    else if (name == "transition") ok = ParseTransitionShorthand(value, parsed);
    else if (name == "flex") {
        auto words = SplitWords(value);
        if (words.size() == 1 && (words[0] == "none" || words[0] == "auto" || words[0] == "initial")) {
            const float grows = words[0] == "auto" ? 1.0f : 0.0f, shrinks = words[0] == "none" ? 0.0f : 1.0f;
            parsed = {{P::FlexGrow, grows}, {P::FlexShrink, shrinks}, {P::FlexBasis, Length::Auto()}};
            ok = true;
        } else if (!words.empty() && words.size() <= 3) {
            auto grow = ParsePlainNumber(words[0]);
            std::optional<float> shrink = 1.0f;
            std::optional<Length> basis = Length::Px(0);
            if (words.size() >= 2) {
                shrink = ParsePlainNumber(words[1]);
                if (!shrink && words.size() == 2) {
                    shrink = 1.0f;
                    basis = ParseLength(words[1]);
                }
            }
            if (words.size() == 3) basis = ParseLength(words[2]);
            ok = grow && shrink && basis;
            if (ok) parsed = {{P::FlexGrow, *grow}, {P::FlexShrink, *shrink}, {P::FlexBasis, *basis}};
        }
    } else if (auto id = FindProperty(name)) {
        if (auto v = ParseValue(*id, value)) {
            parsed.emplace_back(*id, *v);
            ok = true;
        }
    } else {
        known = false;
    }
    if (!known) {
        error = "unknown property \"" + std::string(name) + "\"";
        return false;
    }
    if (!ok) {
        error = "bad value \"" + std::string(value) + "\" for \"" + std::string(name) + "\"";
        return false;
    }
    out.insert(out.end(), parsed.begin(), parsed.end());
    return true;
}

std::vector<Declaration> ParseDeclarationBlock(std::string_view text, std::vector<std::string>& errors) {
    std::vector<Declaration> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view decl = Trim(text.substr(start, end - start));
        start = end + 1;
        if (decl.empty()) continue;
        std::size_t colon = decl.find(':');
        if (colon == std::string_view::npos) {
            errors.push_back("declaration without ':' \"" + std::string(decl) + "\"");
            continue;
        }
        std::string error;
        if (!ParseDeclaration(decl.substr(0, colon), decl.substr(colon + 1), out, error)) errors.push_back(error);
    }
    return out;
}

std::optional<engine::Color> ParseColor(std::string_view text) {
    text = Trim(text);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (!text.empty() && text[0] == '#') {
        std::string_view h = text.substr(1);
        for (char c : h)
            if (hex(c) < 0) return std::nullopt;
        if (h.size() == 3 || h.size() == 4) {
            float ch[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < h.size(); ++i) ch[i] = hex(h[i]) * 17 / 255.0f;
            return engine::Color{ch[0], ch[1], ch[2], ch[3]};
        }
        if (h.size() == 6 || h.size() == 8) {
            float ch[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < h.size() / 2; ++i) ch[i] = (hex(h[2 * i]) * 16 + hex(h[2 * i + 1])) / 255.0f;
            return engine::Color{ch[0], ch[1], ch[2], ch[3]};
        }
        return std::nullopt;
    }
    for (std::string_view fn : {"rgba(", "rgb("}) {
        if (text.substr(0, fn.size()) == fn && text.back() == ')') {
            auto parts = SplitCommas(text.substr(fn.size(), text.size() - fn.size() - 1));
            if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
            float ch[4] = {0, 0, 0, 1};
            for (std::size_t i = 0; i < parts.size(); ++i) {
                auto v = ParsePlainNumber(parts[i]);
                if (!v) return std::nullopt;
                ch[i] = i < 3 ? *v / 255.0f : *v;
            }
            return engine::Color{ch[0], ch[1], ch[2], ch[3]};
        }
    }
    static const std::unordered_map<std::string_view, engine::Color> named{
        {"black", {0, 0, 0, 1}}, {"white", {1, 1, 1, 1}}, {"red", {1, 0, 0, 1}}, {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"transparent", {0, 0, 0, 0}}, {"clear", {0, 0, 0, 0}},
    };
    auto it = named.find(text);
    if (it != named.end()) return it->second;
    return std::nullopt;
}

std::optional<Easing> ParseEasing(std::string_view text) {
    auto it = EasingNames().find(Trim(text));
    if (it == EasingNames().end()) return std::nullopt;
    return it->second;
}

std::string_view EasingName(Easing e) {
    for (const auto& [name, value] : EasingNames())
        if (value == e) return name;
    return "linear";
}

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
