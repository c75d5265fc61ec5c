#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/ElementRef.h"

namespace engine::ui {

enum class EventType : std::uint8_t { PointerDown, PointerMove, PointerUp, Click, GeometryChanged, AttachToPanel, DetachFromPanel };
inline constexpr std::size_t kEventTypeCount = static_cast<std::size_t>(EventType::DetachFromPanel) + 1;

// Base of every toolkit event. Dispatch goes from the target up to the document root; a
// handler can stop it from reaching further ancestors.
struct EventBase {
    explicit EventBase(EventType t) : type(t) {}
    virtual ~EventBase() = default;
    EventType type;
    ElementRef<Element> target;          // the element the event is for
    ElementRef<Element> currentTarget;   // the element whose handler runs now
    void StopPropagation() { stopped = true; }
    bool IsPropagationStopped() const { return stopped; }
    bool stopped = false;
};

struct PointerEventBase : EventBase {
    using EventBase::EventBase;
    engine::Vec2 position;        // panel coordinates
    engine::Vec2 localPosition;   // relative to currentTarget's world bound
    int pointerId = 0;
};

struct PointerDownEvent : PointerEventBase {
    static constexpr EventType kType = EventType::PointerDown;
    PointerDownEvent() : PointerEventBase(kType) {}
};
struct PointerMoveEvent : PointerEventBase {
    static constexpr EventType kType = EventType::PointerMove;
    PointerMoveEvent() : PointerEventBase(kType) {}
};
struct PointerUpEvent : PointerEventBase {
    static constexpr EventType kType = EventType::PointerUp;
    PointerUpEvent() : PointerEventBase(kType) {}
};
// A press and release on the same element; only enabled elements receive it.
struct ClickEvent : PointerEventBase {
    static constexpr EventType kType = EventType::Click;
    ClickEvent() : PointerEventBase(kType) {}
};
// Sent to the element alone (no propagation) after a layout pass changed its rectangle.
struct GeometryChangedEvent : EventBase {
    static constexpr EventType kType = EventType::GeometryChanged;
    GeometryChangedEvent() : EventBase(kType) {}
    engine::Rect oldRect;
    engine::Rect newRect;
};
struct AttachToPanelEvent : EventBase {
    static constexpr EventType kType = EventType::AttachToPanel;
    AttachToPanelEvent() : EventBase(kType) {}
};
struct DetachFromPanelEvent : EventBase {
    static constexpr EventType kType = EventType::DetachFromPanel;
    DetachFromPanelEvent() : EventBase(kType) {}
};

}  // namespace engine::ui
