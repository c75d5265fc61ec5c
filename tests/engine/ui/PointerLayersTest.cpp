// Interface documents and widget canvases on one screen: a press belongs to the layer drawn
// topmost where it lands, and the layers under it never see it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDocument.h"
#include "engine/widget/Button.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

// A full-screen layer that lets the pointer through, with one button in the top-left corner.
const char* kOverlay = R"(<UI picking-mode="ignore" style="position: absolute; left: 0; top: 0; width: 100%; height: 100%">
    <Button name="close" style="position: absolute; left: 0; top: 0; width: 200px; height: 200px"/></UI>)";

class PointerLayersTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::EngineOptions{}};
    std::shared_ptr<engine::ui::PanelSettings> settings = std::make_shared<engine::ui::PanelSettings>();
    Ref<engine::ui::UIDocument> document;
    Ref<engine::widget::Canvas> canvas;
    Ref<engine::widget::Button> touchArea;
    int interfaceClicks = 0, widgetClicks = 0;
    engine::Subscription interfaceClick, widgetClick;

    // One unit per pixel for both: a 1080 x 1920 screen.
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        auto canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::widget::Canvas>();
        auto area = GameObject::Create("TouchArea", canvasObject);
        auto rect = area->AddComponent<engine::widget::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        area->AddComponent<engine::widget::Image>()->SetColor({1, 1, 1, 0});
        touchArea = area->AddComponent<engine::widget::Button>();
        widgetClick = touchArea->AddListener([this] { ++widgetClicks; });

        document = GameObject::Create("Overlay")->AddComponent<engine::ui::UIDocument>(engine::ui::UIDocument::Source{kOverlay},
                                                                                      0.0f, settings);
        interfaceClick = Close()->OnClicked([this] { ++interfaceClicks; });
        eng.Step(1.0f / 60);
    }

    engine::ui::ElementRef<engine::ui::Button> Close() { return document->RootElement()->Q<engine::ui::Button>("close"); }
    void Tap(Vec2 p) {
        engine::Input::InjectPointerDown(p.x, p.y);
        eng.Step(1.0f / 60);
        engine::Input::InjectPointerUp(p.x, p.y);
        eng.Step(1.0f / 60);
    }
};

TEST_F(PointerLayersTest, ADocumentDrawnOverACanvasKeepsThePressesOnItsElements) {
    ASSERT_GT(settings->RenderOrder(), canvas->RenderOrder());
    const Vec2 onButton{100, 100}, beside{540, 1200};
    EXPECT_EQ(eng.PointerLayerAt(onButton), document.Cast<engine::Component>());
    EXPECT_EQ(eng.PointerLayerAt(beside), canvas.Cast<engine::Component>()) << "the document's root lets it through";

    Tap(onButton);
    EXPECT_EQ(interfaceClicks, 1);
    EXPECT_EQ(widgetClicks, 0) << "the touch area under the button saw the tap";
    EXPECT_EQ(engine::widget::Canvas::ButtonAt(onButton), Ref<engine::widget::Button>());
    Tap(beside);
    EXPECT_EQ(interfaceClicks, 1);
    EXPECT_EQ(widgetClicks, 1);

    // A hidden element catches nothing: the canvas under it gets the press.
    Close()->Style().SetDisplay(engine::ui::Display::None);
    Tap(onButton);
    EXPECT_EQ(interfaceClicks, 1);
    EXPECT_EQ(widgetClicks, 2);
    // So does a disabled document, whose tree is off the panel.
    Close()->Style().SetDisplay(engine::ui::Display::Flex);
    document->SetEnabled(false);
    Tap(onButton);
    EXPECT_EQ(widgetClicks, 3);
}

TEST_F(PointerLayersTest, ACanvasDrawnOverAPanelKeepsThePressFromIt) {
    settings->SetRenderOrder(canvas->RenderOrder() - 1);
    EXPECT_EQ(eng.PointerLayerAt({100, 100}), canvas.Cast<engine::Component>());
    Tap({100, 100});
    EXPECT_EQ(widgetClicks, 1);
    EXPECT_EQ(interfaceClicks, 0) << "the button under the canvas saw the tap";

    // Where nothing of the canvas catches the pointer, the panel below gets it.
    touchArea->GetGameObject().SetActive(false);
    EXPECT_EQ(eng.PointerLayerAt({100, 100}), document.Cast<engine::Component>());
    EXPECT_EQ(eng.PointerLayerAt({540, 1200}), Ref<engine::Component>()) << "nothing catches it there";
    Tap({100, 100});
    EXPECT_EQ(interfaceClicks, 1);
}

TEST_F(PointerLayersTest, APressTakenByOneLayerIsNotReleasedOnAnother) {
    // Pressed on the touch area, released on the interface button: neither clicks.
    engine::Input::InjectPointerDown(540, 1200);
    eng.Step(1.0f / 60);
    engine::Input::InjectPointerMove(100, 100);
    eng.Step(1.0f / 60);
    engine::Input::InjectPointerUp(100, 100);
    eng.Step(1.0f / 60);
    EXPECT_EQ(interfaceClicks, 0);
    EXPECT_EQ(widgetClicks, 0);
    // And the other way round.
    engine::Input::InjectPointerDown(100, 100);
    eng.Step(1.0f / 60);
    engine::Input::InjectPointerMove(540, 1200);
    eng.Step(1.0f / 60);
    engine::Input::InjectPointerUp(540, 1200);
    eng.Step(1.0f / 60);
    EXPECT_EQ(interfaceClicks, 0);
    EXPECT_EQ(widgetClicks, 0);
}

}  // namespace
