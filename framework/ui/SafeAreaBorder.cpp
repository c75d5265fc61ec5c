/*
 * Keeps an element's border widths equal to the screen margins outside the safe area, times a
 * multiplier. Initialize finds the element, subscribes to its geometry changes and applies the
 * borders once; after that each geometry change runs ApplySafeArea again. That method reads the
 * screen afresh on each run, so no margin is carried over from the run before.
 */
#include "framework/ui/SafeAreaBorder.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Screen.h"

namespace Parvell::UI {
namespace {
std::string Num(float v) {
    char buf[32];
    // %g drops trailing zeros, so 44.0 is logged as "44".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

SafeAreaBorder::SafeAreaBorder(Settings settings) : m_Settings(std::move(settings)) {}

void SafeAreaBorder::Initialize() {
    if (!m_Settings.document || !m_Settings.document->RootElement()) {
        engine::Log::Warning("[SafeAreaBorder] UI document or its root element is missing; initialisation is put off.");
        // Nothing is subscribed yet at this point, so the borders stay unset until Initialize is
        // called again.
        return;
    }
    auto root = m_Settings.document->RootElement();
    m_Root = m_Settings.element.empty() ? root : root->Q(m_Settings.element);
    if (m_Root) {
        m_GeometryChanged = m_Root->RegisterCallback<engine::ui::GeometryChangedEvent>(
            [this](engine::ui::GeometryChangedEvent&) { ApplySafeArea(); });
        // The callback answers only later changes, so the current layout needs this direct call.
        ApplySafeArea();
    } else if (m_Settings.debug) {
        engine::Log::Warning("[SafeAreaBorder] Element \"" + m_Settings.element + "\" not found, or the document is not ready.");
    }
}

void SafeAreaBorder::ApplySafeArea() {
    // OnValidate can get here before Initialize has found an element.
    if (!m_Root) return;
    // The engine's safe area has its origin at the top left.
    const engine::Rect safe = engine::Screen::SafeArea();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // On a 1000 x 2000 screen with a safe area at (0, 100) sized 1000 x 1850, left and right are
    // 0, top is 100 and bottom is 2000 - 1950 = 50.
    m_LeftBorder = safe.x;
    m_RightBorder = width - (safe.w + safe.x);
    m_TopBorder = safe.y;
    m_BottomBorder = height - (safe.h + safe.y);

    auto& style = m_Root->Style();
    using engine::ui::PropertyId;
    // The multiplier goes into the style only; the fields, their getters and the log keep the
    // unscaled margins. A top margin of 100 with multiplier 0.5 writes 50 while TopBorder() still
    // returns 100.
    style.Set(PropertyId::BorderTopWidth, m_TopBorder * m_Settings.multiplier);
    style.Set(PropertyId::BorderBottomWidth, m_BottomBorder * m_Settings.multiplier);
    style.Set(PropertyId::BorderLeftWidth, m_LeftBorder * m_Settings.multiplier);
    style.Set(PropertyId::BorderRightWidth, m_RightBorder * m_Settings.multiplier);
    if (!m_Settings.colorsFromStyle)
        for (PropertyId id : {PropertyId::BorderBottomColor, PropertyId::BorderTopColor, PropertyId::BorderLeftColor, PropertyId::BorderRightColor})
            style.Set(id, m_Settings.borderColor);

    if (m_Settings.debug) {
        const char* orientation = engine::Screen::Orientation() == engine::ScreenOrientation::Portrait ? "Portrait" : "Landscape";
        engine::Log::Info(std::string("[SafeAreaBorder] Applied Safe Area | Screen Orientation: ") + orientation +
                          " | Left: " + Num(m_LeftBorder) + ", Right: " + Num(m_RightBorder) + ", Top: " + Num(m_TopBorder) +
                          ", Bottom: " + Num(m_BottomBorder));
    }
}

}  // namespace Parvell::UI
