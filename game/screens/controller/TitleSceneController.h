#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/widget/Button.h"
#include "engine/widget/Image.h"
#include "engine/widget/Text.h"

namespace Parvell::Controller {

// The title scene: animates the title in, plays the title music once sound is ready, loads the
// loading scene in the background while sign-in runs, checks the version and then waits for
// the first touch before letting the loading scene appear. A sign-in that is slow or fails is
// shown on the sign-in panel, whose button tries again (or starts over when the server rejects
// the account).
class TitleSceneController : public engine::Component {
public:
    // What the scene sets on the component.
    struct Settings {
        std::vector<engine::Ref<engine::widget::Image>> titleImages;
        engine::Ref<engine::GameObject> enterablePanel;
        engine::Ref<engine::widget::Text> enterText;
        engine::Ref<engine::GameObject> versionCheckPanel;
        engine::Ref<engine::widget::Text> versionCheckText;
        engine::Ref<engine::widget::Button> versionCheckButton;
        engine::Ref<engine::widget::Text> versionCheckButtonText;
        engine::Ref<engine::widget::Text> versionText;
        engine::Ref<engine::widget::Image> textLogo;
        engine::Ref<engine::widget::Image> middleLogo;
        engine::Ref<engine::widget::Image> exclamationLogo;
        engine::Ref<engine::GameObject> signInPanel;
        engine::Ref<engine::widget::Text> signInText;
        engine::Ref<engine::widget::Button> signInButton;
        engine::Ref<engine::widget::Text> signInButtonText;
    };
    // A sign-in still running after this long (real seconds) shows "CONNECTING".
    static constexpr float CONNECTING_NOTICE_SECONDS = 5.0f;
    static inline const char* TEXT_LOGO_KOREAN = "UI/AppInfo/2_Text";
    static inline const char* TEXT_LOGO_OTHER = "UI/AppInfo/2_Text_Eng";
    static inline const char* MIDDLE_LOGO = "UI/AppInfo/2_Middle";
    static inline const char* EXCLAMATION_LOGO = "UI/AppInfo/2_1";
    // Where the exclamation mark's middle stands (logo units from its middle): just past the
    // right end of the name as each text logo writes it.
    static constexpr float EXCLAMATION_X_OTHER = 292.0f;
    static constexpr float EXCLAMATION_X_KOREAN = 236.0f;

    explicit TitleSceneController(Settings settings) : _s(std::move(settings)) {}

    engine::Routine InitSound();
    void PlayTitleAnimations();
    void SetUI();
    // The background load of the loading scene (none before the routine has started it).
    const std::shared_ptr<engine::AsyncOperation>& LoadingOperation() const { return _operation; }
    const Settings& Values() const { return _s; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadMainSceneAsync();
    // Shows, fills or hides the sign-in panel for the sign-in's state.
    void UpdateSignInPanel(float pendingSeconds);
    void OnClickSignInButton();

    Settings _s;
    // The buttons' listeners, for the controller's life.
    engine::Subscription _versionCheckClick;
    engine::Subscription _signInClick;
    // The text key the sign-in panel shows (empty while hidden) and whether the player asked
    // for another try.
    std::string _signInKey;
    bool _signInRetried = false;
    std::shared_ptr<engine::AsyncOperation> _operation;
};

// The text part of the logo for the selected language.
const char* TextLogoPath();
// The exclamation mark's place beside that name.
float ExclamationX();

}  // namespace Parvell::Controller
