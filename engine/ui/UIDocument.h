#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Document.h"
#include "engine/ui/PanelSettings.h"

namespace engine::ui {

// A component that loads one layout document into a panel with a sort order. The tree is
// attached while the component is enabled and destroyed with it.
class UIDocument : public engine::Component {
public:
    UIDocument() = default;
    // `layoutPath`: an XML layout file; `panel`: none = the default panel.
    explicit UIDocument(std::string layoutPath, float sortOrder = 0, std::shared_ptr<PanelSettings> panel = {});
    // A document from layout text instead of a file (tests, generated layouts).
    struct Source {
        std::string xml;
    };
    explicit UIDocument(Source source, float sortOrder = 0, std::shared_ptr<PanelSettings> panel = {});

    // The root element of the loaded layout (none before Awake).
    ElementRef<Element> RootElement() const { return root_; }
    float SortOrder() const { return sortOrder_; }
    void SetSortOrder(float order);
    PanelSettings& Settings() { return *panel_; }
    std::shared_ptr<PanelSettings> SharedSettings() const { return panel_; }
    // Problems found while loading ("file:line: message").
    const std::vector<std::string>& LoadErrors() const { return errors_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Render(engine::Renderer& renderer) override;
    // True when the panel's pick at the screen point lands on an element of this document.
    bool CatchesPointer(engine::Vec2 screenPoint) override;
    bool WantsRender() const override { return true; }
    int RenderOrder() const override { return panel_ ? panel_->RenderOrder() : 100; }

private:
    void Load();

    std::string layoutPath_;
    std::string source_;
    bool fromSource_ = false;
    float sortOrder_ = 0;
    std::shared_ptr<PanelSettings> panel_;
    std::unique_ptr<Element> detached_;   // the tree while the component is disabled
    ElementRef<Element> root_;
    std::vector<std::string> errors_;
};

}  // namespace engine::ui
