/*
 * Animates the title while the loading scene is fetched in the background, and holds that scene
 * back until sound, sign-in, version and a touch allow it. One routine makes these checks in
 * order, frame by frame, and feeds the sign-in panel as it waits. The panel's button only acts on
 * AuthManager; the routine notices the new state on its next pass.
 */
#include "game/screens/controller/TitleSceneController.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widget/RectTransform.h"
#include "engine/tween/Tween.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/Local.h"
#include "game/data/sound/SoundManager.h"
#include "game/online/AuthManager.h"

namespace Parvell::Controller {

using Core::CoroutineHandler;
using Manager::SoundManager;
using Util::Local;

// A free function, since the loading scene shows the same logo.
const char* TextLogoPath() {
    return Local::GetCurrentLanguage() == Util::LocalType::Korean ? TitleSceneController::TEXT_LOGO_KOREAN
                                                              : TitleSceneController::TEXT_LOGO_OTHER;
}

void TitleSceneController::Awake() {
    if (_s.textLogo) _s.textLogo->SetSprite(TextLogoPath());
    if (_s.middleLogo) _s.middleLogo->SetSprite(MIDDLE_LOGO);
    if (_s.exclamationLogo) {
        _s.exclamationLogo->SetSprite(EXCLAMATION_LOGO);
        // Set against the end of the name: the Korean name is the shorter.
        if (auto rect = _s.exclamationLogo->GetGameObject().GetComponent<engine::widget::RectTransform>()) {
            // Only x depends on the language; y stays as the scene set it.
            const engine::Vec2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({ExclamationX(), at.y});
        }
    }
}

float ExclamationX() {
    return Local::GetCurrentLanguage() == Util::LocalType::Korean ? TitleSceneController::EXCLAMATION_X_KOREAN
                                                              : TitleSceneController::EXCLAMATION_X_OTHER;
}

void TitleSceneController::Start() {
    CoroutineHandler::Run(PARVELL_ROUTINE(this, InitSound), true, Self<engine::Component>());
    if (_s.enterablePanel) _s.enterablePanel->SetActive(false);
    PlayTitleAnimations();
    if (_s.versionText) _s.versionText->SetText("v" + engine::Application::Version());
    if (_s.versionCheckButton) _versionCheckClick = _s.versionCheckButton->AddListener([] { engine::Application::Quit(); });
    // Hidden to match the empty _signInKey. UpdateSignInPanel skips unchanged keys, so a panel
    // left visible here would stay visible while the key is empty.
    if (_s.signInPanel) _s.signInPanel->SetActive(false);
    if (_s.signInButton) _signInClick = _s.signInButton->AddListener([this] { OnClickSignInButton(); });
    SetUI();
    StartRoutine(LoadMainSceneAsync());
}

engine::Routine TitleSceneController::InitSound() {
    while (!SoundManager::Instance().IsInitialized) co_yield CoroutineHandler::ForSeconds(0.1f);
    // Readiness is polled every 0.1 seconds, and the music starts after the first successful
    // check.
    SoundManager::Instance().PlayBGM(Sound::BGMType::Title);
}

void TitleSceneController::PlayTitleAnimations() {
    for (std::size_t i = 0; i < _s.titleImages.size(); ++i) {
        auto image = _s.titleImages[i];
        if (!image) continue;
        auto& transform = image->GetTransform();
        transform.SetLocalScale({0, 0, 0});
        // Each image grows from 0 to 1.2 in 0.5 s and settles at 1.0 in 0.3 s. The delay follows
        // the index: the third image (i = 2) starts at 0.4 s and is done at 1.2 s. An unset entry
        // is skipped but still uses up its 0.2 s.
        engine::tween::Sequence::Create()
            .Append(engine::tween::Scale(transform, 1.2f, 0.5f))
            .Append(engine::tween::Scale(transform, 1.0f, 0.3f))
            .SetDelay(0.2f * static_cast<float>(i))
            .SetTarget(image->GetGameObject().Self());
    }
}

void TitleSceneController::SetUI() {
    if (_s.enterText) _s.enterText->SetText(Local::GetLocalizedUIString("START_GAME"));
    if (_s.versionCheckText) _s.versionCheckText->SetText(Local::GetLocalizedUIString("VERSION_CHECK"));
    if (_s.versionCheckButtonText) _s.versionCheckButtonText->SetText(Local::GetLocalizedUIString("CLOSE"));
}

void TitleSceneController::UpdateSignInPanel(float pendingSeconds) {
    const auto& auth = AuthManager::Instance();
    const SignInState state = auth.SignInStatus();
    const bool failed = state == SignInState::Failed;
    const bool rejected = failed && auth.LastSignInFailure() == SignInFailure::Rejected;
    // A first attempt stays unannounced until 5 s have passed: pending at 3 s shows nothing. After
    // a retry the notice appears at once, even at 0 s.
    const bool slow =
        state == SignInState::Pending && (_signInRetried || pendingSeconds >= CONNECTING_NOTICE_SECONDS);
    const std::string key = failed ? (rejected ? "SIGN_IN_REJECTED" : "SIGN_IN_FAILED") : slow ? "CONNECTING" : "";
    // This runs every frame while waiting, so the texts and the panel are touched only when the
    // key changes.
    if (key == _signInKey) return;
    _signInKey = key;
    if (_s.signInPanel) _s.signInPanel->SetActive(!key.empty());
    if (key.empty()) return;
    if (_s.signInText) _s.signInText->SetText(Local::GetLocalizedUIString(key));
    // The button is offered only after a failure; during "CONNECTING" there is nothing to press.
    if (_s.signInButton) _s.signInButton->GetGameObject().SetActive(failed);
    if (_s.signInButtonText) _s.signInButtonText->SetText(Local::GetLocalizedUIString(rejected ? "NEW_GAME" : "RETRY"));
}

void TitleSceneController::OnClickSignInButton() {
    auto& auth = AuthManager::Instance();
    // Ignores a click that arrives when the sign-in is no longer in the failed state.
    if (auth.SignInStatus() != SignInState::Failed) return;
    // Never reset, so later pending states also skip the 5 s wait.
    _signInRetried = true;
    if (auth.LastSignInFailure() == SignInFailure::Rejected) {
        auth.StartOver();
    } else {
        auth.RetrySignIn();
    }
    // Updates the panel right away instead of on the routine's next frame.
    UpdateSignInPanel(0);
}

engine::Routine TitleSceneController::LoadMainSceneAsync() {
    _operation = engine::SceneManager::LoadSceneAsync("LoadingScene");
    if (!_operation) co_return;
    // With activation held back, the loop below takes 0.9 progress as loaded rather than waiting
    // for IsDone.
    _operation->SetAllowSceneActivation(false);
    float pendingSeconds = 0;
    while (!_operation->IsDone()) {
        const bool ready = _operation->Progress() >= 0.9f && SoundManager::Instance().IsInitialized &&
                           AuthManager::Instance().IsLogin();
        if (ready) break;
        // Counts only consecutive pending time, and any other state resets it. Unscaled time keeps
        // the notice independent of the game's time scale.
        pendingSeconds = AuthManager::Instance().SignInStatus() == SignInState::Pending
                             ? pendingSeconds + engine::Time::UnscaledDeltaTime()
                             : 0.0f;
        UpdateSignInPanel(pendingSeconds);
        co_yield engine::NextFrame{};
    }
    // The loop breaks before its own update once everything is ready, so the panel is brought up
    // to date here.
    UpdateSignInPanel(0);
    // If the load completed by itself, there is no activation left to hold back, and the version
    // check and the touch are skipped.
    if (_operation->IsDone()) co_return;
    if (!AuthManager::Instance().CheckVersion()) {
        // Final: only the panel's button (quit) is left.
        if (_s.versionCheckPanel) _s.versionCheckPanel->SetActive(true);
        co_return;
    }
    if (_s.enterablePanel) {
        _s.enterablePanel->SetActive(true);
        engine::tween::ShakePosition(_s.enterablePanel->GetTransform(), 1.5f, {5, 5, 0}, 8, 0, false, true)
            .SetEase(engine::tween::EaseType::Linear)
            .SetLoops(-1, engine::tween::LoopType::Restart);
    }
    // The touch counts only from now on; an earlier one does not start the game.
    co_yield engine::NextFrame{};
    while (!engine::Input::GetMouseButtonDown(0)) co_yield engine::NextFrame{};
    // Lets the loading scene held since the start of this routine appear.
    _operation->SetAllowSceneActivation(true);
}

}  // namespace Parvell::Controller
