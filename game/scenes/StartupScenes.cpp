#include "game/scenes/StartupScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/widget/Button.h"
#include "framework/manager/ObserverManager.h"
#include "game/data/DataManager.h"
#include "game/data/sound/SoundManager.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/AuthManager.h"
#include "game/scenes/SceneWidgets.h"
#include "game/screens/controller/AgeVerificationContoroller.h"
#include "game/screens/controller/LoadingSceneController.h"
#include "game/screens/controller/TitleSceneController.h"

namespace Parvell::Scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kInk{0.18f, 0.12f, 0.22f, 1};
const Color kCream{1, 0.97f, 0.93f, 1};

// A manager object of the scene; managers claim their singleton and survive later loads.
template <class T>
void AddManager(const char* name) {
    auto object = GameObject::Create(name);
    object->AddComponent<T>();
}

// A hidden panel with a message and one button under it, below the logo so the logo shows whole
// (the start panel it takes the place of is hidden meanwhile).
struct MessagePanel {
    engine::Ref<GameObject> panel;
    engine::Ref<engine::widget::Text> text;
    engine::Ref<engine::widget::Button> button;
    engine::Ref<engine::widget::Text> buttonText;
};

MessagePanel CreateMessagePanel(const std::string& name, const engine::Ref<GameObject>& parent) {
    MessagePanel m;
    // The panel's picture is drawn at its size: a card with a ribbon of hearts along its top, the
    // message below the ribbon and the button at its foot.
    m.panel = CreateImage(name + "Panel", parent, Centered({0, -200}, {900, 600}), "UI/Image/Message_Panel")->GetGameObject().Self();
    m.text = CreateText(name + "Text", m.panel, Centered({-6, 40}, {760, 250}), 40, kInk);
    auto button = CreateImage(name + "Button", m.panel, Centered({-6, -175}, {360, 120}), "UI/Image/Button_Pink");
    m.button = button->GetGameObject().AddComponent<engine::widget::Button>();
    m.buttonText = CreateText(name + "ButtonText", button->GetGameObject().Self(), Stretch(), 44, kCream, true);
    m.panel->SetActive(false);
    return m;
}

}  // namespace

void BuildAgeVerificationScene() {
    auto canvas = CreateCanvas("Canvas", 0);
    // A gradient from top to bottom, one pixel wide: stretched, not cover-fit.
    CreateImage("Background", canvas, Stretch(), "UI/Image/Background_Age");
    auto safe = CreateSafeArea(canvas);
    CreateImage("Badge", safe, Centered({0, 260}, {300, 300}), "UI/Image/Badge_18");
    auto text = CreateText("AgeText", safe, Centered({0, -120}, {960, 260}), 46, kCream, true);
    canvas->AddComponent<AgeVerificationContoroller>(text);
}

void BuildTitleScene() {
    AddManager<Manager::ObserverManager>("ObserverManager");
    AddManager<Manager::SoundManager>("SoundManager");
    AddManager<Manager::AnalyticsManager>("AnalyticsManager");
    AddManager<AuthManager>("AuthManager");

    auto canvas = CreateCanvas("Canvas", 0);
    CreateBackdrop("Background", canvas, "UI/Image/Background_Title");
    auto safe = CreateSafeArea(canvas);
    Controller::TitleSceneController::Settings s;
    auto logo = CreateWidget("Logo", safe, Centered({0, 380}, {900, 500}));
    s.middleLogo = CreateImage("MiddleLogo", logo, Centered({0, 60}, {560, 280}), "");
    s.textLogo = CreateImage("TextLogo", logo, Centered({0, -150}, {760, 200}), "");
    // Beside the name, on its line; the controller moves it to the end of the language's name.
    s.exclamationLogo = CreateImage("ExclamationLogo", logo, Centered({292, -150}, {84, 210}), "");
    s.titleImages = {s.middleLogo, s.textLogo, s.exclamationLogo};

    auto enter = CreateImage("EnterablePanel", safe, Centered({0, -520}, {720, 140}), "UI/Image/Button_Panel");
    s.enterablePanel = enter->GetGameObject().Self();
    s.enterText = CreateText("EnterText", s.enterablePanel, Stretch(), 54, kInk, true);

    const MessagePanel version = CreateMessagePanel("VersionCheck", safe);
    s.versionCheckPanel = version.panel;
    s.versionCheckText = version.text;
    s.versionCheckButton = version.button;
    s.versionCheckButtonText = version.buttonText;
    const MessagePanel signIn = CreateMessagePanel("SignIn", safe);
    s.signInPanel = signIn.panel;
    s.signInText = signIn.text;
    s.signInButton = signIn.button;
    s.signInButtonText = signIn.buttonText;

    // On a dark pill: the backdrop behind it is light at the top and mid-tone at the foot.
    auto versionPill = CreateImage("VersionPill", safe, {{1, 0}, {1, 0}, {-130, 56}, {200, 64}}, "", {0.18f, 0.1f, 0.22f, 0.72f});
    s.versionText = CreateText("VersionText", versionPill->GetGameObject().Self(), Stretch(), 32, kCream, true);
    canvas->AddComponent<Controller::TitleSceneController>(std::move(s));
}

void BuildLoadingScene() {
    AddManager<Manager::DataManager>("DataManager");

    auto canvas = CreateCanvas("Canvas", 0);
    CreateBackdrop("Background", canvas, "UI/Image/Background_Title");
    auto safe = CreateSafeArea(canvas);
    Controller::LoadingSceneController::Settings s;
    s.textLogo = CreateImage("TextLogo", safe, Centered({0, 300}, {760, 200}), "");
    auto track = CreateImage("ProgressTrack", safe, Centered({0, -300}, {800, 40}), "", {0.2f, 0.12f, 0.25f, 0.8f});
    s.progressBar = CreateImage("ProgressBar", track->GetGameObject().Self(), Stretch(), "", {1.0f, 0.55f, 0.72f, 1});
    s.progressBar->SetType(engine::widget::ImageType::Filled);
    s.progressBar->SetFillMethod(engine::widget::FillMethod::Horizontal);
    // The handle's path runs from the bar's left end (x = 0) to its width.
    s.progressHandle = CreateImage("ProgressHandle", track->GetGameObject().Self(), {{0, 0.5f}, {0, 0.5f}, {0, 0}, {70, 70}},
                                   "UI/Image/Progress_Handle");
    auto uid = CreateImage("UidButton", safe, Centered({0, -700}, {520, 110}), "UI/Image/Button_Panel");
    s.uidButton = uid->GetGameObject().AddComponent<engine::widget::Button>();
    s.copyUidText = CreateText("CopyUidText", uid->GetGameObject().Self(), Stretch(), 38, kInk, true);
    canvas->AddComponent<Controller::LoadingSceneController>(std::move(s));
}

}  // namespace Parvell::Scenes
