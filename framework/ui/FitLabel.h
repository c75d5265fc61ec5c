#pragma once
#include <memory>
#include <string>

#include "engine/base/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Label.h"

namespace Parvell::UI {

// Shrinks a label's font size, one pixel at a time and not below a minimum, until its text
// fits the label's content box. Fitting runs when a text is set (while isEnable) and whenever
// the label's geometry changes, once the label is displayed.
class FitLabel {
public:
    FitLabel(engine::ui::ElementRef<engine::ui::Label> labelElement, bool isMultiLine, float minFontSize);
    FitLabel(const FitLabel&) = delete;
    FitLabel& operator=(const FitLabel&) = delete;

    float MinFontSize() const { return _state->minFontSize; }
    // The label's font size as first resolved; 0 while not yet known.
    float OriginalSize() const { return _state->originalSize; }
    // Whether setting a text starts a fitting.
    bool isEnable = true;

    // Sets the text, goes back to the original size and (when isEnable) fits again.
    void SetText(std::string text);
    void RevertToOriginalSize();
    void Show();
    void Hide();
    // Ends the geometry callback (nothing needs to call it: it ends with this object).
    void UnregistGeometryEvent();

    engine::ui::InlineStyle& style() { return _state->label->Style(); }
    const engine::ui::ResolvedStyle& resolvedStyle() const { return _state->label->Resolved(); }
    engine::ui::ElementRef<engine::ui::Label> element() const { return _state->label; }

private:
    // Shared with the routines, which may outlive this object.
    struct State {
        engine::ui::ElementRef<engine::ui::Label> label;
        bool isMultiLine = false;
        float minFontSize = 0;
        float originalSize = 0;
        int loopCountMax = 20;
        float adjustableSize = 1.0f;
    };
    static void Revert(State& s);
    static bool ShouldKeepRunning(const State& s, float fontSize, engine::Vec2 preferredSize);
    static engine::Routine FirstSizeRoutine(std::shared_ptr<State> s);
    static engine::Routine FittingRoutine(std::shared_ptr<State> s);
    static void StartFitting(const std::shared_ptr<State>& s);

    std::shared_ptr<State> _state;
    engine::Subscription _geometryChanged;   // ends with this object
};

}  // namespace Parvell::UI
