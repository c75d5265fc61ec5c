#pragma once
#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/widget/Text.h"

// The first scene: picks the interface language from the device, shows the age notice and
// after two seconds of game time loads "TitleScene".
class AgeVerificationContoroller : public engine::Component {
public:
    static constexpr float NOTICE_SECONDS = 2.0f;

    explicit AgeVerificationContoroller(engine::Ref<engine::widget::Text> text) : text(text) {}

    // Japanese device language gives Japanese, Korean gives Korean, anything else English.
    void SetLanguage();

    engine::Ref<engine::widget::Text> text;

protected:
    void Start() override;

private:
    engine::Routine DelayedSceneTransition();
};
