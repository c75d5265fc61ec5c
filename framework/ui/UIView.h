#pragma once
#include <memory>
#include <utility>

#include "engine/base/Trackable.h"
#include "engine/ui/Element.h"
#include "framework/ui/ArgumentNullException.h"

namespace Parvell::UI {

// Base of every view, modal and the header: one required top element of the UI toolkit,
// shown and hidden by its display setting. Weak handles (engine::Ref) and guarded callbacks
// (engine::WhileAlive) read a view as gone once it is destroyed.
//
// Creation is two-phase so that the overridden set-up steps run with the subclass in place:
// Create<T>(top, args...) constructs T (its members and the base part), then runs
// Initialize() (Hide, SetVisualElements, RegisterButtonCallbacks, most derived versions),
// then T::Construct(args...) when T has one: the rest of the subclass's construction.
// A subclass may keep its constructor protected and befriend UIView.
class UIView : public engine::Trackable {
public:
    virtual ~UIView() = default;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    template <class T, class... Args>
    static std::unique_ptr<T> Create(engine::ui::ElementRef<engine::ui::Element> topElement, Args&&... args) {
        std::unique_ptr<T> view(new T(std::move(topElement)));
        view->Initialize();
        if constexpr (sizeof...(Args) > 0 || requires(T& t) { t.Construct(); }) view->Construct(std::forward<Args>(args)...);
        return view;
    }

    // Hide (when m_HideOnAwake), SetVisualElements, RegisterButtonCallbacks.
    virtual void Initialize();
    // Top element's display := flex.
    virtual void Show();
    // Top element's display := none.
    virtual void Hide();
    // Nothing in the base; subclasses unregister what they registered.
    virtual void Dispose() {}

    engine::ui::ElementRef<engine::ui::Element> Root() const { return m_TopElement; }
    bool IsTransparent() const { return m_IsOverlay; }
    // True when the top element's own inline display is none (never set inline: false).
    bool IsHidden() const;

    // Attached to a panel and styled, and neither it nor any ancestor has a resolved display
    // of none.
    static bool IsElementActive(const engine::ui::Element* element);
    static bool IsElementActive(const engine::ui::ElementRef<engine::ui::Element>& element) { return IsElementActive(element.Get()); }

protected:
    // The base part: fails with ArgumentNullException("topElement") when the element is none.
    explicit UIView(engine::ui::ElementRef<engine::ui::Element> topElement);
    virtual void SetVisualElements() {}
    virtual void RegisterButtonCallbacks() {}

    bool m_HideOnAwake = true;
    bool m_IsOverlay = false;
    engine::ui::ElementRef<engine::ui::Element> m_TopElement;
};

}  // namespace Parvell::UI
