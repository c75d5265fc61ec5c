#pragma once
#include "engine/routine/Routine.h"
#include "engine/ui/Element.h"

namespace Parvell::UI {

// A pulsing pointer on one element until a tutorial step has been played: it alternates two
// style classes every 0.5 s. Every pointer runs the same routine under the game manager, so
// creating a pointer stops the routine of any earlier one; Hide ends it for good.
class TutorialAniLoop {
public:
    static constexpr const char* ANI_CLASS = "tutorialAni";
    static constexpr const char* ANI_LOOP_CLASS = "tutorialAniLoop";
    static constexpr const char* ANI_MAIN_CLASS = "tutorialAniMain";
    static constexpr const char* ANI_LOOP_MAIN_CLASS = "tutorialAniLoopMain";
    static constexpr float STEP_SECONDS = 0.5f;

    // Displays the element and starts the pointer routine; `isMain` picks the main view's
    // class names.
    TutorialAniLoop(engine::ui::ElementRef<engine::ui::Element> root, bool isMain);
    TutorialAniLoop(const TutorialAniLoop&) = delete;
    TutorialAniLoop& operator=(const TutorialAniLoop&) = delete;

    // Display none and the routine ends.
    void Hide();

    bool IsMain() const { return _isMain; }
    const engine::RoutineHandle& Handle() const { return _playTutorialAniCoroutine; }

private:
    // The pointer routine; it holds only a weak handle to the element, so it never outlives
    // what it animates.
    static engine::Routine PlayTutorialAni(engine::ui::ElementRef<engine::ui::Element> root, bool isMain);

    engine::ui::ElementRef<engine::ui::Element> _root;
    engine::RoutineHandle _playTutorialAniCoroutine;
    bool _isMain = false;
};

}  // namespace Parvell::UI
