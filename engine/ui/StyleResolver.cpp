#include "engine/ui/StyleResolver.h"

#include <algorithm>
#include <array>

#include "engine/ui/Element.h"
#include "engine/ui/Panel.h"

namespace engine::ui {
namespace {

// Whether a transition-property entry names `id` ("all", the property, or its shorthand).
bool NamesProperty(const std::string& entry, PropertyId id) {
    if (entry == "all") return true;
    const std::string_view name = Info(id).name;
    if (entry == name) return true;
    for (std::string_view shorthand : {"margin", "padding", "border-radius"})
        if (entry == shorthand && name.substr(0, shorthand.size()) == shorthand) return true;
    if (entry == "border-width" && name.substr(0, 7) == "border-" && name.size() > 6 && name.ends_with("-width")) return true;
    if (entry == "border-color" && name.substr(0, 7) == "border-" && name.ends_with("-color")) return true;
    return false;
}

struct TransitionSpec {
    float duration = 0;
    float delay = 0;
    Easing easing = Easing::Ease;
};

// The winning value of every property while one element is computed: pointers into the
// registry's initial values, the parent's style, the sheets' rules and the inline style, so the
// cascade copies nothing and only the values that changed are written to the element.
using Winners = std::array<const StyleValue*, kPropertyCount>;

const StyleValue& Of(const Winners& w, PropertyId id) { return *w[static_cast<std::size_t>(id)]; }

const Winners& InitialValues() {
    static const Winners initial = [] {
        Winners w{};
        for (std::size_t i = 0; i < kPropertyCount; ++i) w[i] = &Info(static_cast<PropertyId>(i)).initial;
        return w;
    }();
    return initial;
}

const std::vector<PropertyId>& InheritedProperties() {
    static const std::vector<PropertyId> inherited = [] {
        std::vector<PropertyId> ids;
        for (std::size_t i = 0; i < kPropertyCount; ++i)
            if (Info(static_cast<PropertyId>(i)).Inherited()) ids.push_back(static_cast<PropertyId>(i));
        return ids;
    }();
    return inherited;
}

// The last transition entry that names `id`; lists shorter than the property list repeat.
std::optional<TransitionSpec> FindTransition(const Winners& s, PropertyId id) {
    const auto& names = std::get<NameList>(Of(s, PropertyId::TransitionProperty));
    const auto& durations = std::get<TimeList>(Of(s, PropertyId::TransitionDuration));
    const auto& delays = std::get<TimeList>(Of(s, PropertyId::TransitionDelay));
    const auto& easings = std::get<EasingList>(Of(s, PropertyId::TransitionTimingFunction));
    std::optional<TransitionSpec> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!NamesProperty(names[i], id)) continue;
        TransitionSpec spec;
        spec.duration = durations.empty() ? 0 : durations[i % durations.size()];
        spec.delay = delays.empty() ? 0 : delays[i % delays.size()];
        spec.easing = easings.empty() ? Easing::Ease : easings[i % easings.size()];
        found = spec;
    }
    return found;
}

// A matching rule of the cascade.
struct Match {
    int specificity;
    std::size_t order;
    const StyleRule* rule;
};

// Values as they are used: opacity outside [0, 1] is clamped, as CSS clamps it when computed.
const StyleValue* Computed(PropertyId id, const StyleValue* value, StyleValue& scratch) {
    if (id == PropertyId::Opacity) {
        const float o = std::get<float>(*value);
        if (o < 0.0f || o > 1.0f) {
            scratch = std::clamp(o, 0.0f, 1.0f);
            return &scratch;
        }
    }
    return value;
}

// Sheets of `e` and its ancestors, outermost first.
std::vector<const StyleSheet*> SheetsAbove(const Element* e) {
    std::vector<const Element*> chain;
    for (; e; e = e->Parent()) chain.push_back(e);
    std::vector<const StyleSheet*> sheets;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& s : (*it)->StyleSheets()) sheets.push_back(s.get());
    return sheets;
}

}  // namespace

void StyleResolver::Resolve(Element& root, Panel* panel) {
    std::vector<const StyleSheet*> sheets = SheetsAbove(root.Parent());
    Visit(root, root.Parent(), false, sheets, panel);
}

void StyleResolver::ResolveOne(Element& element, Panel* panel) {
    std::vector<const StyleSheet*> sheets = SheetsAbove(&element);
    Compute(element, element.Parent(), sheets, panel);
}

void StyleResolver::Visit(Element& e, const Element* parent, bool force, std::vector<const StyleSheet*>& sheets, Panel* panel) {
    if (!force && !e.styleDirty_ && !e.childStyleDirty_) return;
    const std::size_t mark = sheets.size();
    for (const auto& s : e.sheets_) sheets.push_back(s.get());
    // A restyled element restyles its subtree: inherited values and descendant selectors
    // may depend on what changed.
    const bool recompute = force || e.styleDirty_;
    if (recompute) Compute(e, parent, sheets, panel);
    e.styleDirty_ = false;
    e.childStyleDirty_ = false;
    for (auto& c : e.children_) Visit(*c, &e, recompute, sheets, panel);
    sheets.resize(mark);
}

void StyleResolver::Compute(Element& e, const Element* parent, const std::vector<const StyleSheet*>& sheets, Panel* panel) {
    Winners next = InitialValues();
    if (parent)
        for (PropertyId id : InheritedProperties()) next[static_cast<std::size_t>(id)] = &parent->Resolved().Get(id);

    // Cascade: matching rules by specificity, then source order (sheet order, rule order); all
    // normal declarations, then the inline ones, then the important ones the same way, then the
    // important inline ones. Each sheet offers only the rules that can match the element. The
    // lists are reused from element to element; the pass runs on one thread.
    static thread_local std::vector<Match> matches;
    static thread_local std::vector<RuleSelector> candidates;
    matches.clear();
    std::size_t base = 0;
    for (const StyleSheet* sheet : sheets) {
        const auto& rules = sheet->Rules();
        for (const RuleSelector& c : sheet->Candidates(e, candidates)) {
            const StyleRule& rule = rules[c.rule];
            const Selector& sel = rule.selectors[c.selector];
            if (Matches(sel, e)) matches.push_back({sel.specificity, base + c.rule, &rule});
        }
        base += rules.size();
    }
    // A rule matched by several of its selectors is applied at each of their specificities;
    // the last (highest) application wins, as if it were applied there only.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
    });
    for (const Match& m : matches)
        for (const auto& [id, value] : m.rule->declarations) next[static_cast<std::size_t>(id)] = &value;
    for (const auto& [id, value] : e.inline_.Values())
        if (!e.inline_.IsImportant(id)) next[static_cast<std::size_t>(id)] = &value;
    for (const Match& m : matches)
        for (const auto& [id, value] : m.rule->important) next[static_cast<std::size_t>(id)] = &value;
    for (const auto& [id, value] : e.inline_.Values())
        if (e.inline_.IsImportant(id)) next[static_cast<std::size_t>(id)] = &value;
    StyleValue opacity;
    {
        const std::size_t k = static_cast<std::size_t>(PropertyId::Opacity);
        next[k] = Computed(PropertyId::Opacity, next[k], opacity);
    }

    // Only what changed is written; a first styling starts no transitions. An element never
    // styled holds the initial values, so a property still at its initial value is skipped
    // without a comparison.
    bool layoutChanged = !e.styled_;
    const Winners& initial = InitialValues();
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        if (!e.styled_ && next[i] == initial[i]) continue;
        const auto id = static_cast<PropertyId>(i);
        const StyleValue& now = *next[i];
        if (now == e.computed_.Get(id)) continue;
        const PropertyInfo& info = Info(id);
        if (info.AffectsLayout()) layoutChanged = true;
        if (e.styled_) {
            auto running = std::find_if(e.transitions_.begin(), e.transitions_.end(),
                                        [id](const ActiveTransition& t) { return t.property == id; });
            std::optional<TransitionSpec> spec;
            if (info.Animatable()) spec = FindTransition(next, id);
            if (spec && spec->duration + spec->delay > 0) {
                ActiveTransition t;
                t.property = id;
                t.from = e.Resolved().Get(id);   // what is shown now, mid-transition included
                t.to = now;
                t.duration = spec->duration;
                t.delay = spec->delay;
                t.easing = spec->easing;
                if (running != e.transitions_.end()) *running = std::move(t);
                else e.transitions_.push_back(std::move(t));
            } else if (running != e.transitions_.end()) {
                e.transitions_.erase(running);
            }
        }
        e.computed_.Set(id, now);
        if (e.shown_) e.shown_->Set(id, now);
    }
    if (e.transitions_.empty()) {
        e.shown_.reset();
    } else {
        if (!e.shown_) e.shown_ = std::make_unique<ResolvedStyle>(e.computed_);
        for (const ActiveTransition& t : e.transitions_) e.shown_->Set(t.property, t.Current());
    }
    if (!e.transitions_.empty() && panel) panel->WatchTransitions(e);
    e.styled_ = true;
    if (layoutChanged) e.MarkLayoutDirty();
}

}  // namespace engine::ui
