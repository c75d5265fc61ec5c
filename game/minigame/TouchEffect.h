#pragma once
#include <string>

#include "engine/core/Component.h"

// The touch effect of one side of the mini-game's screen: the trigger "Touch" flashes the
// effect's image (full opacity, a small swell, then a fade). It stands where a keyframe
// animator would sit; other trigger names are counted and do nothing.
class TouchEffect : public engine::Component {
public:
    static constexpr const char* TOUCH_TRIGGER = "Touch";
    static constexpr float FLASH_TIME = 0.2f;

    void SetTrigger(const std::string& name);
    // How many times "Touch" was triggered.
    int TouchCount() const { return _touchCount; }

private:
    int _touchCount = 0;
};
