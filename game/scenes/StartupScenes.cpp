#include "game/scenes/StartupScenes.h"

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

}  // namespace

void BuildAgeVerificationScene() {
    auto canvas = CreateCanvas("Canvas", 0);
    CreateImage("Background", canvas, Stretch(), "UI/Image/Background_Age");
    CreateImage("Badge", canvas, Centered({0, 260}, {300, 300}), "UI/Image/Badge_18");
    auto text = CreateText("AgeText", canvas, Centered({0, -120}, {900, 260}), 46, kCream, true);
    canvas->AddComponent<AgeVerificationContoroller>(text);
}

void BuildTitleScene() {
    AddManager<Manager::ObserverManager>("ObserverManager");
    AddManager<Manager::SoundManager>("SoundManager");
    AddManager<Manager::AnalyticsManager>("AnalyticsManager");
    AddManager<AuthManager>("AuthManager");

    auto canvas = CreateCanvas("Canvas", 0);
    CreateImage("Background", canvas, Stretch(), "UI/Image/Background_Title");
    Controller::TitleSceneController::Settings s;
    auto logo = CreateWidget("Logo", canvas, Centered({0, 380}, {900, 420}));
    s.middleLogo = CreateImage("MiddleLogo", logo, Centered({0, 60}, {560, 280}), "");
    s.textLogo = CreateImage("TextLogo", logo, Centered({-40, -150}, {760, 160}), "");
    s.exclamationLogo = CreateImage("ExclamationLogo", logo, Centered({380, 40}, {120, 300}), "");
    s.titleImages = {s.middleLogo, s.textLogo, s.exclamationLogo};

    auto enter = CreateImage("EnterablePanel", canvas, Centered({0, -520}, {720, 140}), "UI/Image/Button_Panel");
    s.enterablePanel = enter->GetGameObject().Self();
    s.enterText = CreateText("EnterText", s.enterablePanel, Stretch(), 54, kInk, true);

    auto version = CreateImage("VersionCheckPanel", canvas, Centered({0, 0}, {900, 600}), "UI/Image/Modal_Panel");
    s.versionCheckPanel = version->GetGameObject().Self();
    s.versionCheckText = CreateText("VersionCheckText", s.versionCheckPanel, Centered({0, 90}, {800, 300}), 40, kInk);
    auto button = CreateImage("VersionCheckButton", s.versionCheckPanel, Centered({0, -200}, {360, 120}), "UI/Image/Button_Pink");
    s.versionCheckButton = button->GetGameObject().AddComponent<engine::widget::Button>();
    s.versionCheckButtonText = CreateText("VersionCheckButtonText", button->GetGameObject().Self(), Stretch(), 44, kCream, true);
    s.versionCheckPanel->SetActive(false);

    s.versionText = CreateText("VersionText", canvas, {{1, 0}, {1, 0}, {-120, 50}, {220, 60}}, 32, kCream);
    canvas->AddComponent<Controller::TitleSceneController>(std::move(s));
}

void BuildLoadingScene() {
    AddManager<Manager::DataManager>("DataManager");

    auto canvas = CreateCanvas("Canvas", 0);
    CreateImage("Background", canvas, Stretch(), "UI/Image/Background_Title");
    Controller::LoadingSceneController::Settings s;
    s.textLogo = CreateImage("TextLogo", canvas, Centered({0, 300}, {760, 160}), "");
    auto track = CreateImage("ProgressTrack", canvas, Centered({0, -300}, {800, 40}), "", {0.2f, 0.12f, 0.25f, 0.8f});
    s.progressBar = CreateImage("ProgressBar", track->GetGameObject().Self(), Stretch(), "", {1.0f, 0.55f, 0.72f, 1});
    s.progressBar->SetType(engine::widget::ImageType::Filled);
    s.progressBar->SetFillMethod(engine::widget::FillMethod::Horizontal);
    // The handle's path runs from the bar's left end (x = 0) to its width.
    s.progressHandle = CreateImage("ProgressHandle", track->GetGameObject().Self(), {{0, 0.5f}, {0, 0.5f}, {0, 0}, {70, 70}},
                                   "UI/Image/Progress_Handle");
    auto uid = CreateImage("UidButton", canvas, Centered({0, -700}, {520, 110}), "UI/Image/Button_Panel");
    s.uidButton = uid->GetGameObject().AddComponent<engine::widget::Button>();
    s.copyUidText = CreateText("CopyUidText", uid->GetGameObject().Self(), Stretch(), 38, kInk, true);
    canvas->AddComponent<Controller::LoadingSceneController>(std::move(s));
}

}  // namespace Parvell::Scenes
