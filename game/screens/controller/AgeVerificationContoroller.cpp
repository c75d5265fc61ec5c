/*
 * Sets the language before looking up the notice text, which depends on it, and leaves the scene
 * change to a routine so that the notice stays visible during the wait.
 */
#include "game/screens/controller/AgeVerificationContoroller.h"

#include "engine/core/SceneManager.h"
#include "game/core/Local.h"

using Parvell::Util::Local;

void AgeVerificationContoroller::Start() {
    SetLanguage();
    if (text) text->SetText(Local::GetLocalizedUIString("AGE"));
    StartRoutine(DelayedSceneTransition());
}

void AgeVerificationContoroller::SetLanguage() { Local::SetLanguage(Local::GetDeviceLanguage()); }

engine::Routine AgeVerificationContoroller::DelayedSceneTransition() {
    co_yield engine::WaitForSeconds{NOTICE_SECONDS};
    engine::SceneManager::LoadScene("TitleScene");
}
