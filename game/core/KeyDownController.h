#pragma once
#include "engine/core/Component.h"

namespace Parvell::Controller {

// Turns the back key (the escape key; a phone's back button arrives as it) into interface
// steps, one per press: close the open modals, else return to the main view, else nothing.
// Holds no state: it decides by the UI hub's flags.
class KeyDownController : public engine::Component {
public:
    void EscapeKey();
    // Reached by no key: the first three do nothing; the last two wipe the settings store
    // (and the second signs out as well).
    void AKeyDown() {}
    void SKeyDown() {}
    void DKeyDown() {}
    void HomeKeyDown();
    void InsertKeyDown();

protected:
    void Update() override { KeyInputHandler(); }

private:
    // Only the frame in which the key goes down counts; holding it repeats nothing.
    void KeyInputHandler();
};

}  // namespace Parvell::Controller
