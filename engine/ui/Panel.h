#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Element.h"
#include "engine/ui/FlexLayout.h"
#include "engine/ui/TextMeasure.h"

namespace engine::ui {

// The drawing surface of one or more document trees. It owns the trees attached to it, runs
// their schedulers, style pass, transitions and layout once per Update, and routes pointer
// input to the topmost document that has a pickable element under the pointer.
class Panel {
public:
    Panel();
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // Size in panel units (document roots fill it).
    void SetSize(engine::Vec2 size);
    engine::Vec2 Size() const { return size_; }

    // Attaches a document tree; higher sort orders are drawn later and picked first.
    // Equal orders keep the order of adding.
    Element& AddDocument(std::unique_ptr<Element> root, float sortOrder = 0);
    // Detaches a document tree and hands it back (nullptr when it is not one of ours).
    std::unique_ptr<Element> RemoveDocument(Element& root);
    void SetSortOrder(Element& root, float sortOrder);
    // Document roots, lowest sort order first.
    std::vector<Element*> Documents() const;

    // One frame: schedulers, style pass, transitions, layout, geometry-changed callbacks.
    void Update(float deltaSeconds);
    // The style pass alone (tests and code that read resolved styles before the next frame).
    void UpdateStyles();
    // Styles and layout without advancing time.
    void UpdateLayout();
    // Milliseconds of panel time so far.
    double TimeMs() const { return timeMs_; }

    // Pointer input in panel coordinates. Returns true when an element took the event.
    bool PointerDown(engine::Vec2 position, int pointerId = 0);
    bool PointerMove(engine::Vec2 position, int pointerId = 0);
    bool PointerUp(engine::Vec2 position, int pointerId = 0);
    // The element the pointer would hit, or nullptr.
    Element* Pick(engine::Vec2 position) const;
    // Pointer capture: moves and releases of that pointer go to `element` until released.
    void CapturePointer(Element& element, int pointerId);
    void ReleasePointer(int pointerId);
    // Forgets the pending click of a press (a drag turned it into a scroll).
    void CancelClick(int pointerId);

    void SetTextMeasurer(TextMeasureFn fn);
    const TextMeasureFn& TextMeasurer() const { return measure_; }
    // The measurer's answers changed (another drawing scale): every text is measured again.
    void RemeasureTexts();

    // True when the next Update has style or layout work (a still frame has none).
    bool NeedsUpdate() const;

    // --- internal, called by elements
    void WatchScheduler(Element& e);
    void WatchTransitions(Element& e);
    void OnAttached(Element& e);
    void OnDetached(Element& e);

private:
    struct PointerState {
        ElementRef<Element> pressed;
        ElementRef<Element> captured;
        bool clickPending = false;
        std::vector<ElementRef<Element>> activeChain;
    };
    void Dispatch(EventBase& event, Element& target, bool bubble);
    void SetHover(Element* target);
    void AdvanceTransitions(float dt);
    void RunLayout();
    void ReorderDocuments();
    Element* PickIn(Element& e, engine::Vec2 p) const;

    std::unique_ptr<Element> root_;
    engine::Vec2 size_{1080, 1920};
    std::vector<std::pair<ElementRef<Element>, float>> documents_;
    std::vector<ElementRef<Element>> schedulers_;
    std::vector<ElementRef<Element>> transitioning_;
    std::map<int, PointerState> pointers_;
    std::vector<ElementRef<Element>> hoverChain_;
    TextMeasureFn measure_;
    double timeMs_ = 0;
    bool sizeChanged_ = true;
};

}  // namespace engine::ui
