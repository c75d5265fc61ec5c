#pragma once
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "engine/ui/StyleProperty.h"

namespace engine::ui {

class Element;

// Every property with a value: the result of the style pass (sheets, inline values,
// inheritance) with running transitions applied.
class ResolvedStyle {
public:
    ResolvedStyle();
    const StyleValue& Get(PropertyId id) const { return values_[static_cast<std::size_t>(id)]; }
    void Set(PropertyId id, StyleValue v) { values_[static_cast<std::size_t>(id)] = std::move(v); }

    float Float(PropertyId id) const { return std::get<float>(Get(id)); }
    engine::ui::Length Len(PropertyId id) const { return std::get<engine::ui::Length>(Get(id)); }
    engine::Color Col(PropertyId id) const { return std::get<engine::Color>(Get(id)); }
    int Keyword(PropertyId id) const { return std::get<int>(Get(id)); }

    engine::ui::Display Display() const { return static_cast<engine::ui::Display>(Keyword(PropertyId::Display)); }
    engine::ui::Visibility Visibility() const { return static_cast<engine::ui::Visibility>(Keyword(PropertyId::Visibility)); }
    engine::ui::Position Position() const { return static_cast<engine::ui::Position>(Keyword(PropertyId::Position)); }
    engine::ui::FlexDirection FlexDirection() const { return static_cast<engine::ui::FlexDirection>(Keyword(PropertyId::FlexDirection)); }
    engine::ui::Length Left() const { return Len(PropertyId::Left); }
    engine::ui::Length Top() const { return Len(PropertyId::Top); }
    engine::ui::Length Width() const { return Len(PropertyId::Width); }
    engine::ui::Length Height() const { return Len(PropertyId::Height); }
    float Opacity() const { return Float(PropertyId::Opacity); }
    float FontSize() const { return Float(PropertyId::FontSize); }
    float Rotate() const { return Float(PropertyId::Rotate); }
    engine::Color Color() const { return Col(PropertyId::Color); }
    engine::Color BackgroundColor() const { return Col(PropertyId::BackgroundColor); }
    engine::ui::Scale Scale() const { return std::get<engine::ui::Scale>(Get(PropertyId::Scale)); }
    engine::ui::Translate Translate() const { return std::get<engine::ui::Translate>(Get(PropertyId::Translate)); }
    const engine::ui::BackgroundImage& BackgroundImage() const { return std::get<engine::ui::BackgroundImage>(Get(PropertyId::BackgroundImage)); }

private:
    std::array<StyleValue, kPropertyCount> values_;
};

// The inline style of one element: only the properties set on it; the rest read as "not set".
// Every change marks the element for a new style pass.
class InlineStyle {
public:
    explicit InlineStyle(Element& owner) : owner_(owner) {}
    InlineStyle(const InlineStyle&) = delete;
    InlineStyle& operator=(const InlineStyle&) = delete;

    // Sets a property (as a normal declaration: sheets' `!important` ones still win); the value
    // must be of the property's kind.
    void Set(PropertyId id, StyleValue value);
    // Sets a property as `!important`: above the sheets' important declarations too.
    void SetImportant(PropertyId id, StyleValue value);
    bool IsImportant(PropertyId id) const { return important_.test(static_cast<std::size_t>(id)); }
    // Back to "not set": the sheets and inheritance decide again.
    void Reset(PropertyId id);
    void ResetAll();
    bool Has(PropertyId id) const { return Find(id) != nullptr; }
    // The inline value, or nullptr when not set.
    const StyleValue* Find(PropertyId id) const;
    const std::vector<Declaration>& Values() const { return values_; }
    // Parses and applies `a: b; c: d !important`; returns the problems found (bad parts are
    // skipped). What CSS has and the toolkit does not support is skipped too, and named in
    // `unsupported` when given.
    std::vector<std::string> SetFromText(std::string_view text, std::vector<std::string>* unsupported = nullptr);

    // Typed reads: empty when not set.
    std::optional<engine::ui::Display> Display() const { return Kw<engine::ui::Display>(PropertyId::Display); }
    std::optional<engine::ui::Visibility> Visibility() const { return Kw<engine::ui::Visibility>(PropertyId::Visibility); }
    std::optional<float> FontSize() const { return Num(PropertyId::FontSize); }
    std::optional<float> Opacity() const { return Num(PropertyId::Opacity); }
    std::optional<engine::ui::Length> Left() const { return Len(PropertyId::Left); }

    // Typed writes for the properties code sets most.
    void SetDisplay(engine::ui::Display d) { Set(PropertyId::Display, static_cast<int>(d)); }
    void SetVisibility(engine::ui::Visibility v) { Set(PropertyId::Visibility, static_cast<int>(v)); }
    void SetPosition(engine::ui::Position p) { Set(PropertyId::Position, static_cast<int>(p)); }
    void SetFlexDirection(engine::ui::FlexDirection d) { Set(PropertyId::FlexDirection, static_cast<int>(d)); }
    void SetLeft(engine::ui::Length l) { Set(PropertyId::Left, l); }
    void SetTop(engine::ui::Length l) { Set(PropertyId::Top, l); }
    void SetRight(engine::ui::Length l) { Set(PropertyId::Right, l); }
    void SetBottom(engine::ui::Length l) { Set(PropertyId::Bottom, l); }
    void SetWidth(engine::ui::Length l) { Set(PropertyId::Width, l); }
    void SetHeight(engine::ui::Length l) { Set(PropertyId::Height, l); }
    void SetOpacity(float v) { Set(PropertyId::Opacity, v); }
    void SetFontSize(float px) { Set(PropertyId::FontSize, px); }
    void SetColor(engine::Color c) { Set(PropertyId::Color, c); }
    void SetBackgroundColor(engine::Color c) { Set(PropertyId::BackgroundColor, c); }
    void SetBackgroundImage(engine::ui::BackgroundImage image) { Set(PropertyId::BackgroundImage, std::move(image)); }
    void SetTranslate(engine::ui::Translate t) { Set(PropertyId::Translate, t); }
    void SetScale(engine::ui::Scale s) { Set(PropertyId::Scale, s); }
    void SetRotate(float degrees) { Set(PropertyId::Rotate, degrees); }
    void SetTransitionProperty(NameList names) { Set(PropertyId::TransitionProperty, std::move(names)); }
    void SetTransitionDuration(TimeList seconds) { Set(PropertyId::TransitionDuration, std::move(seconds)); }
    void SetTransitionTimingFunction(EasingList easings) { Set(PropertyId::TransitionTimingFunction, std::move(easings)); }
    void SetTransitionDelay(TimeList seconds) { Set(PropertyId::TransitionDelay, std::move(seconds)); }

private:
    template <class E>
    std::optional<E> Kw(PropertyId id) const {
        const StyleValue* v = Find(id);
        if (!v) return std::nullopt;
        return static_cast<E>(std::get<int>(*v));
    }
    std::optional<float> Num(PropertyId id) const {
        const StyleValue* v = Find(id);
        if (!v) return std::nullopt;
        return std::get<float>(*v);
    }
    std::optional<engine::ui::Length> Len(PropertyId id) const {
        const StyleValue* v = Find(id);
        if (!v) return std::nullopt;
        return std::get<engine::ui::Length>(*v);
    }

    void Store(PropertyId id, StyleValue value, bool important);

    Element& owner_;
    std::vector<Declaration> values_;
    std::bitset<kPropertyCount> important_;
};

// True when `value` holds the alternative `kind` stands for.
bool MatchesKind(ValueKind kind, const StyleValue& value);

}  // namespace engine::ui
