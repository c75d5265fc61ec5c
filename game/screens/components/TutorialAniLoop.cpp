/*
 * Pulses an element by swapping two style classes from a coroutine that the game manager hosts.
 * The routine works on its own copies of the element handle and the flag, so it does not depend on
 * this object; it ends through Hide, through a newer pointer, or when the element is gone.
 */
#include "game/screens/components/TutorialAniLoop.h"

#include "framework/coroutine/CoroutineHandler.h"
#include "game/data/GameManager.h"

namespace Parvell::UI {

using Core::CoroutineHandler;
using Manager::GameManager;

TutorialAniLoop::TutorialAniLoop(engine::ui::ElementRef<engine::ui::Element> root, bool isMain)
    : _root(std::move(root)), _isMain(isMain) {
    if (_root) _root->Style().SetDisplay(engine::ui::Display::Flex);
    // Set before the start: the first step already uses the right class names.
    auto element = _root;
    const bool main = _isMain;
    _playTutorialAniCoroutine = CoroutineHandler::Run([element, main] { return PlayTutorialAni(element, main); },
                                                      "PlayTutorialAni", true,
                                                      GameManager::Instance().Self<engine::Component>());
}

void TutorialAniLoop::Hide() {
    if (_root) _root->Style().SetDisplay(engine::ui::Display::None);
    // Instance is reached only while a manager is available, so Hide can also run after the
    // manager has gone.
    if (GameManager::IsInstanceAvailable())
        CoroutineHandler::StopCoroutine(_playTutorialAniCoroutine, GameManager::Instance().Self<engine::Component>());
}

engine::Routine TutorialAniLoop::PlayTutorialAni(engine::ui::ElementRef<engine::ui::Element> root, bool isMain) {
    bool isBouncingUp = false;
    // Tested again after each wait, so the routine ends within one step of the element's
    // destruction.
    while (root) {
        const char* phaseA = isMain ? ANI_MAIN_CLASS : ANI_CLASS;
        const char* phaseB = isMain ? ANI_LOOP_MAIN_CLASS : ANI_LOOP_CLASS;
        // The first step shows phaseA at 0 s, then phaseB at 0.5 s and phaseA again at 1 s. Both
        // class changes happen before the yield.
        if (isBouncingUp) {
            root->AddClass(phaseB);
            root->RemoveClass(phaseA);
            isBouncingUp = false;
        } else {
            root->RemoveClass(phaseB);
            root->AddClass(phaseA);
            isBouncingUp = true;
        }
        co_yield CoroutineHandler::ForSeconds(STEP_SECONDS);
    }
}

}  // namespace Parvell::UI
