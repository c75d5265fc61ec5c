#pragma once
#include <string>

#include "engine/base/Subscription.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIDocument.h"

namespace Parvell::UI {

// Pads one element of a UI document with borders as wide as the screen's unsafe margins
// (notches, cut-outs, system bars), re-applied whenever that element's geometry changes.
class SafeAreaBorder : public engine::Component {
public:
    // What the scene sets on the component.
    struct Settings {
        engine::Ref<engine::ui::UIDocument> document;
        engine::Color borderColor{0, 0, 0, 1};
        bool colorsFromStyle = false;   // leaves the borders' colours to the style sheets (borderColor unused)
        std::string element;    // empty = the document's root element
        float multiplier = 1;
        bool debug = false;
    };
    SafeAreaBorder() = default;
    explicit SafeAreaBorder(Settings settings);

    void Awake() override { Initialize(); }
    // Finds the element and applies the borders; without a document (or its root) it warns
    // and does nothing, and a later call does the work.
    void Initialize();
    // The settings changed (the editor's validation hook): apply again.
    void OnValidate() { ApplySafeArea(); }

    engine::ui::ElementRef<engine::ui::Element> RootElement() const { return m_Root; }
    float LeftBorder() const { return m_LeftBorder; }
    float RightBorder() const { return m_RightBorder; }
    float TopBorder() const { return m_TopBorder; }
    float BottomBorder() const { return m_BottomBorder; }
    float Multiplier() const { return m_Settings.multiplier; }
    // Does not re-apply the borders.
    void SetMultiplier(float m) { m_Settings.multiplier = m; }
    Settings& Edit() { return m_Settings; }

private:
    void ApplySafeArea();
    void OnGeometryChangedEvent() { ApplySafeArea(); }

    Settings m_Settings;
    engine::ui::ElementRef<engine::ui::Element> m_Root;
    engine::Subscription m_GeometryChanged;   // on m_Root, ends with this component
    float m_LeftBorder = 0, m_RightBorder = 0, m_TopBorder = 0, m_BottomBorder = 0;
};

}  // namespace Parvell::UI
