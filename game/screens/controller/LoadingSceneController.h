#pragma once
#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/widget/Button.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Text.h"

namespace Parvell::Controller {

// The loading scene: fills its bar from the data loading progress, moves a pulsing handle
// along it, offers to copy the account id and loads "MainScene" once the data is in.
class LoadingSceneController : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::widget::Image> progressBar;
        engine::Ref<engine::widget::Image> progressHandle;
        engine::Ref<engine::widget::Button> uidButton;
        engine::Ref<engine::widget::Text> copyUidText;
        engine::Ref<engine::widget::Image> textLogo;
    };
    explicit LoadingSceneController(Settings settings) : _s(std::move(settings)) {}

    float ParentWidth() const { return _parentWidth; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ProgressRoutine();

    Settings _s;
    engine::Subscription _uidClick;   // for the controller's life
    float _parentWidth = 0;
};

}  // namespace Parvell::Controller
