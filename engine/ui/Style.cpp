/*
 * Holds the style values of an element, both resolved and inline. Inline writes all pass through
 * Store, which checks the value's kind, records its priority and marks the owner for restyling
 * only when something changed. Text declarations are parsed first and then take the same path.
 */
#include "engine/ui/Style.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/ui/Element.h"

namespace engine::ui {

// Starting from the property table's initial values gives every slot a value before any style is
// applied.
ResolvedStyle::ResolvedStyle() {
    for (std::size_t i = 0; i < kPropertyCount; ++i) values_[i] = Info(static_cast<PropertyId>(i)).initial;
}

// The typed getters use std::get, which throws on another alternative, so values must match here
// first. Keywords are stored as int, so enums need a cast before they are set.
bool MatchesKind(ValueKind kind, const StyleValue& v) {
    switch (kind) {
        case ValueKind::Float: return std::holds_alternative<float>(v);
        case ValueKind::Length: return std::holds_alternative<Length>(v);
        case ValueKind::Color: return std::holds_alternative<engine::Color>(v);
        case ValueKind::Keyword: return std::holds_alternative<int>(v);
        case ValueKind::Translate: return std::holds_alternative<Translate>(v);
        case ValueKind::Scale: return std::holds_alternative<Scale>(v);
        case ValueKind::Image: return std::holds_alternative<BackgroundImage>(v);
        case ValueKind::Names: return std::holds_alternative<NameList>(v);
        case ValueKind::Times: return std::holds_alternative<TimeList>(v);
        case ValueKind::Easings: return std::holds_alternative<EasingList>(v);
    }
    return false;
}

void InlineStyle::Set(PropertyId id, StyleValue value) { Store(id, std::move(value), false); }

void InlineStyle::SetImportant(PropertyId id, StyleValue value) { Store(id, std::move(value), true); }

void InlineStyle::Store(PropertyId id, StyleValue value, bool important) {
    const PropertyInfo& info = Info(id);
    // Rejected before anything is touched, so an earlier value and its priority stay as they were.
    if (!MatchesKind(info.kind, value)) {
        engine::Log::Error(std::string("Inline style: wrong kind of value for ") + info.name + "; ignored");
        return;
    }
    const std::size_t bit = static_cast<std::size_t>(id);
    // The same value set again with another priority still has to restyle, so the old bit is
    // compared before it is overwritten.
    const bool priorityChanged = important_.test(bit) != important;
    important_.set(bit, important);
    // Replacing in place keeps one entry per property, which lets Find stop at the first match.
    auto it = std::find_if(values_.begin(), values_.end(), [id](const Declaration& d) { return d.first == id; });
    if (it != values_.end()) {
        if (it->second == value && !priorityChanged) return;
        it->second = std::move(value);
    } else {
        values_.emplace_back(id, std::move(value));
    }
    owner_.MarkStyleDirty();
}

void InlineStyle::Reset(PropertyId id) {
    auto before = values_.size();
    std::erase_if(values_, [id](const Declaration& d) { return d.first == id; });
    important_.reset(static_cast<std::size_t>(id));
    if (values_.size() != before) owner_.MarkStyleDirty();
}

void InlineStyle::ResetAll() {
    important_.reset();
    if (values_.empty()) return;
    values_.clear();
    owner_.MarkStyleDirty();
}

// The pointer goes into the vector, so a later Set or Reset may invalidate it.
const StyleValue* InlineStyle::Find(PropertyId id) const {
    for (const auto& d : values_)
        if (d.first == id) return &d.second;
    return nullptr;
}

std::vector<std::string> InlineStyle::SetFromText(std::string_view text, std::vector<std::string>* unsupported) {
    DeclarationBlock block = ParseDeclarationBlock(text);
    for (auto& [id, value] : block.normal) Set(id, std::move(value));
    // Applied after the normal ones, so a property in both lists ends up with its important value.
    for (auto& [id, value] : block.important) SetImportant(id, std::move(value));
    if (unsupported) unsupported->insert(unsupported->end(), block.unsupported.begin(), block.unsupported.end());
    return std::move(block.errors);
}

}  // namespace engine::ui
