#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PanelSettings.h"
#include "engine/ui/UIDocument.h"
#include "engine/widget/CanvasScaler.h"
#include "engine/widget/Image.h"
#include "framework/ui/SafeAreaBorder.h"
#include "game/data/CurrencyManager.h"
#include "game/data/GameManager.h"
#include "game/minigame/HorseRushManager.h"
#include "game/minigame/HorseRushPanelBuilder.h"
#include "game/online/ads/AdManager.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/StartupScenes.h"
#include "game/screens/components/ScreenHelpers.h"
#include "game/screens/controller/MainUIController.h"

namespace Parvell::Scenes {

using engine::GameObject;
using engine::Ref;
using engine::ui::UIDocument;

namespace {

// The one panel of the six documents: portrait 1080 x 1920 units scaled to the screen, pictures
// by resource path. The panel expands: it is at least that size both ways, taller on tall phones
// and wider on tablets, so no layout ever gets less room than it was made for.
std::shared_ptr<engine::ui::PanelSettings> MainPanel() {
    auto panel = std::make_shared<engine::ui::PanelSettings>();
    panel->SetScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    panel->SetReferenceResolution({1080, 1920});
    panel->SetScreenMatchMode(engine::ScreenMatch::Expand);
    panel->Drawing().SetImageResolver(
        [](engine::Renderer&, const std::string& path) { return UI::Screens::ImageTexture(path); });
    return panel;
}

// A document on the panel; its element "safeArea", when it has one, keeps inside the screen's
// safe area (borders as wide as the unsafe margins, in panel units, clear unless the document's
// style sheet colours them).
Ref<UIDocument> AddDocument(const char* name, const char* layout, float sortOrder,
                            const std::shared_ptr<engine::ui::PanelSettings>& panel) {
    auto object = GameObject::Create(name);
    auto document = object->AddComponent<UIDocument>(UI::Screens::LayoutFile(layout), sortOrder, panel);
    if (document->RootElement() && document->RootElement()->Q("safeArea")) {
        UI::SafeAreaBorder::Settings safe;
        safe.document = document;
        safe.colorsFromStyle = true;
        safe.element = "safeArea";
        safe.multiplier = 1 / panel->Scale();
        object->AddComponent<UI::SafeAreaBorder>(safe);
    }
    return document;
}

}  // namespace

void BuildMainScene() {
    UI::Screens::RegisterLocalizedTextAttribute();

    // Managers of the main part of the game. Sign-in is done by now, so the advert services
    // start with a signed-in user.
    GameObject::Create("CurrencyManager")->AddComponent<Manager::CurrencyManager>();
    auto horseRush = GameObject::Create("HorseRushManager")->AddComponent<HorseRushManager>();
    Core::Ads::AdManager::CreateInScene(Core::Ads::AdManager::MainSceneAdTypes());

    // The interface is drawn straight to the screen; the texture image stays empty.
    auto textureCanvas = CreateCanvas("TextureCanvas", -10);
    auto textureImage = CreateWidget("TextureImage", textureCanvas, Stretch())->AddComponent<engine::widget::RawImage>();
    textureImage->SetRaycastTarget(false);
    auto game = GameObject::Create("GameManager")->AddComponent<Manager::GameManager>();
    game->SetCanvasScaler(textureCanvas->GetComponent<engine::widget::CanvasScaler>());
    game->SetTextureImage(textureImage);

    // The mini-game's scene part, active only while the mini-game view is current; drawn under
    // the interface documents.
    auto miniGame = GameObject::Create("MiniGame");
    BuildHorseRushPanel(horseRush, miniGame, 0);

    auto panel = MainPanel();
    game->SetPanelSettings(panel);
    UI::MainUIController::Settings s;
    s.miniGameObject = miniGame;
    s.mainDocument = AddDocument("MainDocument", "UI/Layout/Main.xml", 0, panel);
    s.albumDocument = AddDocument("AlbumDocument", "UI/Layout/Album.xml", 1, panel);
    s.miniGameDocument = AddDocument("MiniGameDocument", "UI/Layout/MiniGame.xml", 2, panel);
    s.modalDocument = AddDocument("ModalDocument", "UI/Layout/Modal.xml", 10, panel);
    s.toastDocument = AddDocument("ToastDocument", "UI/Layout/Toast.xml", 20, panel);
    s.loadingDocument = AddDocument("LoadingDocument", "UI/Layout/Loading.xml", 30, panel);
    GameObject::Create("MainUIController")->AddComponent<UI::MainUIController>(std::move(s));
}

}  // namespace Parvell::Scenes
