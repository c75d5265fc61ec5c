#pragma once
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"
#include "framework/util/OrderedMap.h"
#include "game/core/GameEnums.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/components/Header.h"
#include "game/screens/components/TutorialAniLoop.h"

namespace Parvell::UI {

// The main screen: the current album's name and count, a background that cycles through the
// album's pictures, album browsing by buttons and swipes, the three gacha tabs with their two
// draw buttons, the currency header and the buttons to the other screens.
class MainView : public UIView {
public:
    static constexpr float SWIPE_THRESHOLD = 80.0f;
    static inline const char* UNSELECTED_ICON_CLASS = "buttonImage-unselected";
    static inline const char* BACKGROUND_EFFECT_CLASS = "background-effect-on";

    // One background picture: its resource path and its texture.
    struct Picture {
        std::string path;
        engine::TextureId texture = 0;
        int frame = 0;  // the grade's frame drawn round it: 0 none, 1 white, 2 gold, 3 broad gold
    };
    // The style class of a frame level ("photo-frame-2"); empty for none.
    static std::string FrameClass(int frame);

    void Show() override;
    void Hide() override;
    void Dispose() override;

    void SetAlbumInfo();
    void SetGachaButton();
    void ChangeRandomBackground(bool isChangeAlbum);
    void ExecuteLoadImages();
    void OnReloadBackground(const std::string& key, const std::any& data);
    void OnGachaButtonClicked(Lumaro::Enum::GachaType gachaType);
    void OnMinigameButtonClicked();
    void OnClickPrevButton();
    void OnClickNextButton();
    void OnClickBriskloButton();
    void OnPointerDown(engine::Vec2 position);
    void OnPointerUp(engine::Vec2 position);

    engine::Routine LoadImages();
    engine::Routine ChangeBackgroundCoroutine();
    engine::Routine BackgroundEffectCoroutine();

    bool IsLoaded() const { return _isLoaded; }
    Header* GetHeader() const { return _header.get(); }
    GachaButton* MinGachaButton() const { return _minGachaButton.get(); }
    GachaButton* MaxGachaButton() const { return _maxGachaButton.get(); }
    const Util::OrderedMap<std::int32_t, std::vector<Picture>>& PicturesByAlbum() const { return _spritesByAlbumIndex; }
    // The picture on the background now (empty path before the first one).
    const Picture& CurrentPicture() const { return _currentPicture; }
    TutorialAniLoop* MinigameButtonTutorial() const { return _minigameButtonTutorialAniLoop.get(); }

protected:
    friend class UIView;
    using UIView::UIView;
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;
    // The rest of construction: the controller under which the routines run.
    void Construct(engine::Ref<engine::Component> mainUIControllerMono);

private:
    void SetPicture(const Picture& picture);
    // The picture's face goes to the part of the screen the album line, the side menu and the
    // gacha sheet leave open; called whenever one of them moves.
    void UpdatePictureAim();
    engine::ui::ElementRef<engine::ui::Button> FindButton(const char* name, const char* textKey);
    void OnClick(const engine::ui::ElementRef<engine::ui::Button>& button, std::function<void()> action);

    engine::ui::ElementRef<engine::ui::Button> _shopButton, _albumButton, _optionButton, _briskloButton, _miniGameButton,
        _openProfileButton, _probabilityButton, _prevButton, _nextButton;
    std::unique_ptr<GachaButton> _minGachaButton;
    std::unique_ptr<GachaButton> _maxGachaButton;
    engine::ui::ElementRef<engine::ui::Label> _nameLabel;
    engine::ui::ElementRef<engine::ui::Label> _boostCountLabel;
    engine::ui::ElementRef<engine::ui::Element> _backgroundEffect;
    engine::ui::ElementRef<engine::ui::Element> _backgroundImagePanel;
    Util::OrderedMap<std::int32_t, std::vector<Picture>> _spritesByAlbumIndex;
    std::unique_ptr<Header> _header;
    Util::OrderedMap<Lumaro::Enum::GachaType, engine::ui::ElementRef<engine::ui::Button>> _gachaButtons;
    Util::OrderedMap<Lumaro::Enum::GachaType, engine::ui::ElementRef<engine::ui::Element>> _gachaIcons;
    engine::ui::ElementRef<engine::ui::Element> _minigameButtonTutorial;
    std::unique_ptr<TutorialAniLoop> _minigameButtonTutorialAniLoop;
    engine::Ref<engine::Component> _mainUIControllerMono;
    engine::Vec2 _touchStart{};
    bool _isLoaded = false;
    std::optional<Picture> _nextTexture;
    Picture _currentPicture;

    std::vector<engine::Subscription> _clicks;
    std::vector<engine::Subscription> _aimWatches;   // the boxes over the picture, for the view's life
    engine::Subscription _pointerDown;
    engine::Subscription _pointerUp;
    // The gacha keys' observers and the product grant's callback, until Dispose or the end of
    // the view (declared last: they end first).
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Parvell::UI
