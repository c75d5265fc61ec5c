/*
 * Moves one layout tree between the component and its panel. Load fills detached_, OnEnable hands
 * the tree to the panel and OnDisable takes it back, while root_ refers to it in either place.
 */
#include "engine/ui/UIDocument.h"

#include "engine/core/Time.h"

namespace engine::ui {

UIDocument::UIDocument(std::string layoutPath, float sortOrder, std::shared_ptr<PanelSettings> panel)
    : layoutPath_(std::move(layoutPath)), sortOrder_(sortOrder), panel_(std::move(panel)) {}

UIDocument::UIDocument(Source source, float sortOrder, std::shared_ptr<PanelSettings> panel)
    : source_(std::move(source.xml)), fromSource_(true), sortOrder_(sortOrder), panel_(std::move(panel)) {}

void UIDocument::Load() {
    // Awake and OnEnable both call this; a tree that is already there is kept, so changes made to
    // it from code survive.
    if (root_ || detached_) return;
    if (!panel_) panel_ = PanelSettings::Default();
    LoadedDocument doc = fromSource_ ? DocumentLoader::Parse(source_) : DocumentLoader::LoadFile(layoutPath_);
    errors_ = std::move(doc.errors);
    detached_ = std::move(doc.root);
    // Taken while the tree is still owned here, before OnEnable moves detached_ away.
    root_ = detached_->Self();
}

void UIDocument::Awake() { Load(); }

void UIDocument::OnEnable() {
    Load();
    if (detached_) panel_->GetPanel().AddDocument(std::move(detached_), sortOrder_);
}

void UIDocument::OnDisable() {
    if (root_ && root_->IsAttached()) detached_ = panel_->GetPanel().RemoveDocument(*root_);
}

void UIDocument::OnDestroy() {
    // The returned tree is not stored, so it is destroyed at once; the reset below covers a
    // document that was disabled.
    if (root_ && root_->IsAttached()) panel_->GetPanel().RemoveDocument(*root_);
    detached_.reset();
}

void UIDocument::SetSortOrder(float order) {
    sortOrder_ = order;
    if (root_ && root_->IsAttached()) panel_->GetPanel().SetSortOrder(*root_, order);
}

void UIDocument::LateUpdate() {
    if (panel_) panel_->Drive(engine::Time::FrameCount(), engine::Time::UnscaledDeltaTime());
}

bool UIDocument::CatchesPointer(engine::Vec2 screenPoint) {
    if (!panel_ || !root_ || !root_->IsAttached()) return false;
    Panel& panel = panel_->GetPanel();
    // Styles and layout may have changed since the panel's last frame.
    panel.UpdateLayout();
    // An element picked from another document on the same panel has no path up to root_, so the
    // answer is false.
    for (const Element* e = panel.Pick(panel_->ScreenToPanel(screenPoint)); e; e = e->Parent())
        if (e == root_.Get()) return true;
    return false;
}

void UIDocument::Render(engine::Renderer& renderer) {
    if (panel_) panel_->Render(engine::Time::FrameCount(), renderer);
}

}  // namespace engine::ui
