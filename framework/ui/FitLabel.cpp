/*
 * Shrinks a label's font until its text fits, using routines that work on a shared State rather
 * than on the FitLabel itself. Construction starts one routine that waits for the label to be
 * displayed and records its font size. Each geometry change, and each new text while isEnable
 * holds, starts a fitting routine that waits in the same way, goes back to the recorded size and
 * steps down from there.
 */
#include "framework/ui/FitLabel.h"

#include "framework/coroutine/CoroutineHandler.h"
#include "framework/ui/UIView.h"
#include "framework/ui/VisualElementExtensions.h"

namespace Parvell::UI {

using Parvell::Core::CoroutineHandler;

FitLabel::FitLabel(engine::ui::ElementRef<engine::ui::Label> labelElement, bool isMultiLine, float minFontSize)
    : _state(std::make_shared<State>()) {
    _state->label = std::move(labelElement);
    _state->minFontSize = minFontSize;
    _state->isMultiLine = isMultiLine;
    _state->originalSize = 0;
    isEnable = true;
    if (_state->label) {
        _geometryChanged = _state->label->RegisterCallback<engine::ui::GeometryChangedEvent>(
            [this](engine::ui::GeometryChangedEvent&) { StartFitting(_state); });   // whatever isEnable says
    }
    CoroutineHandler::IndependentRun([s = _state] { return FirstSizeRoutine(s); }, "FirstSizeRoutine");
}

void FitLabel::SetText(std::string text) {
    if (!_state->label) return;
    _state->label->SetText(std::move(text));
    RevertToOriginalSize();
    // With isEnable off the text still changes and the size still goes back to the original; only
    // the shrinking is left out.
    if (isEnable) StartFitting(_state);
}

void FitLabel::RevertToOriginalSize() { Revert(*_state); }

void FitLabel::Revert(State& s) {
    // 0 means that no size has been recorded yet; the label then keeps the size it has.
    if (s.originalSize != 0 && s.label) s.label->Style().SetFontSize(s.originalSize);
}

void FitLabel::Show() {
    if (_state->label) VisualElementExtensions::Show(*_state->label);
}

void FitLabel::Hide() {
    if (_state->label) VisualElementExtensions::Hide(*_state->label);
}

void FitLabel::UnregistGeometryEvent() { _geometryChanged.End(); }

void FitLabel::StartFitting(const std::shared_ptr<State>& s) {
    CoroutineHandler::IndependentRun([s] { return FittingRoutine(s); }, "FittingRoutine");
}

bool FitLabel::ShouldKeepRunning(const State& s, float fontSize, engine::Vec2 preferred) {
    if (fontSize < s.minFontSize) return false;
    const engine::Rect content = s.label->ContentRect();
    // Width is ignored for multi-line labels, but height counts for both kinds.
    const bool fits = (preferred.x <= content.w || s.isMultiLine) && preferred.y <= content.h;
    return !fits;
}

engine::Routine FitLabel::FirstSizeRoutine(std::shared_ptr<State> s) {
    while (true) {
        if (!s->label) co_return;
        if (UIView::IsElementActive(s->label.Get())) {
            s->originalSize = s->label->Resolved().FontSize();
            co_return;
        }
        co_yield engine::NextFrame{};
    }
}

engine::Routine FitLabel::FittingRoutine(std::shared_ptr<State> s) {
    while (true) {
        if (!s->label) co_return;
        if (UIView::IsElementActive(s->label.Get())) break;
        co_yield engine::NextFrame{};
    }
    // Starting again from the original size lets a shorter text or a larger box grow the font
    // back. There is no yield from here on, so overlapping fittings run one after the other and no
    // half-way size lasts into another frame.
    Revert(*s);
    // The size is tracked here rather than re-read from the resolved style, which only
    // changes at the next style pass: one fitting reaches the final size.
    float size = s->originalSize != 0 ? s->originalSize : s->label->Resolved().FontSize();
    // With loopCountMax 20 and steps of 1 there are at most 19 reductions, so a size of 40 goes no
    // lower than 21.
    for (int pass = 0; pass < s->loopCountMax - 1; ++pass) {
        const engine::Vec2 preferred = s->label->MeasureTextSizeAt(size);
        if (!ShouldKeepRunning(*s, size, preferred)) break;
        const float next = size - s->adjustableSize;
        // Tested before the size is applied: at 12.5 with a minimum of 12, the next size would be
        // 11.5, so 12.5 stays.
        if (next < s->minFontSize) break;
        s->label->Style().SetFontSize(next);
        size = next;
    }
}

}  // namespace Parvell::UI
