/*
 * Polls DataManager once a frame and mirrors the load progress in the bar and the handle, then
 * loads the main scene when the data is in. The bar width read as the routine begins turns
 * progress into a handle position. Scene references are checked before use, so the load goes on
 * even when some are unset.
 */
#include "game/screens/controller/LoadingSceneController.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/Local.h"
#include "game/data/DataManager.h"
#include "game/online/AuthManager.h"
#include "game/screens/controller/TitleSceneController.h"

namespace Parvell::Controller {

using Manager::DataManager;

void LoadingSceneController::Awake() {
    if (_s.textLogo) _s.textLogo->SetSprite(TextLogoPath());
}

void LoadingSceneController::Start() {
    if (_s.progressBar) _s.progressBar->SetFillAmount(0);
    StartRoutine(ProgressRoutine());
    if (_s.uidButton) _uidClick = _s.uidButton->AddListener([] { AuthManager::Instance().CopyUid(); });
    if (_s.copyUidText) _s.copyUidText->SetText(Util::Local::GetLocalizedUIString("COPY_ACCOUNT_UID"));
}

engine::Routine LoadingSceneController::ProgressRoutine() {
    engine::Ref<engine::widget::RectTransform> handleRect;
    if (_s.progressBar) {
        if (auto rect = _s.progressBar->GetGameObject().GetComponent<engine::widget::RectTransform>()) _parentWidth = rect->Size().x;
    }
    if (_s.progressHandle) {
        handleRect = _s.progressHandle->GetGameObject().GetComponent<engine::widget::RectTransform>();
        engine::tween::Scale(_s.progressHandle->GetTransform(), 1.15f, 0.25f)
            .SetEase(engine::tween::EaseType::OutQuad)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    const float handleY = handleRect ? handleRect->AnchoredPosition().y : 0.0f;
    auto& data = DataManager::Instance();
    while (true) {
        const float p = data.GetLoadProgress();
        if (_s.progressBar) _s.progressBar->SetFillAmount(p);
        // With a width of 800, p = 0.25 puts the handle at x = 200; the clamp keeps x between 0
        // and the width.
        if (handleRect) handleRect->SetAnchoredPosition({std::clamp(p, 0.0f, 1.0f) * _parentWidth, handleY});
        // Full progress alone is not enough: the main scene waits for the initialized flag too.
        if (p >= 1.0f && data.IsInitialized) {
            engine::SceneManager::LoadScene("MainScene");
            co_return;
        }
        co_yield engine::NextFrame{};
    }
}

void LoadingSceneController::OnDestroy() {
    // The pulse was started with endless loops, so it has to be stopped here.
    if (_s.progressHandle) engine::tween::KillTweens(_s.progressHandle->GetTransform(), false);
}

}  // namespace Parvell::Controller
