#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/FitLabel.h"
#include "framework/ui/UIView.h"
#include "game/screens/components/PhotoButton.h"

namespace Parvell::UI {

// The album page: the current album's name and collection count and every photo of the album
// on a card slot of its grade. Pages with two buttons or a horizontal swipe; redraws on every
// Show, page turn and "AlbumView" notice. Created with UIView::Create<AlbumView>(documentRoot).
class AlbumView : public UIView {
public:
    static constexpr float SWIPE_THRESHOLD = 50.0f;
    static constexpr const char* ALBUM_VIEW_KEY = "AlbumView";
    // The smallest size the album's name shrinks to.
    static constexpr float ALBUM_NAME_MIN_FONT_SIZE = 30;

    ~AlbumView() override;

    void Show() override;
    void Dispose() override;

    // Draws the current album.
    void SetAlbum();
    void OnClickPrevButton(engine::ui::ClickEvent& evt);
    void OnClickNextButton(engine::ui::ClickEvent& evt);
    // Observer of "AlbumView" (raised after an unlock).
    void ReloadAlbum(const std::string& key, const std::any& value);
    void OnPointerDown(engine::ui::PointerDownEvent& evt);
    void OnPointerUp(engine::ui::PointerUpEvent& evt);

    const std::vector<std::unique_ptr<PhotoButton>>& CommonCardButtons() const { return _commonCardButtons; }
    const std::vector<std::unique_ptr<PhotoButton>>& UncommonCardButtons() const { return _uncommonCardButtons; }
    const std::vector<std::unique_ptr<PhotoButton>>& RareCardButtons() const { return _rareCardButtons; }
    const std::vector<std::unique_ptr<PhotoButton>>& EpicCardButtons() const { return _epicCardButtons; }

protected:
    friend class UIView;
    explicit AlbumView(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    std::vector<std::unique_ptr<PhotoButton>> BuildSlots(const char* name);

    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::ui::ElementRef<engine::ui::Button> _prevButton;
    engine::ui::ElementRef<engine::ui::Button> _nextButton;
    engine::ui::ElementRef<engine::ui::Label> _albumNameLabel;
    // The album's name and count keep to one line between the arrows: a long name shrinks.
    std::unique_ptr<FitLabel> _albumNameFit;
    std::vector<std::unique_ptr<PhotoButton>> _commonCardButtons;
    std::vector<std::unique_ptr<PhotoButton>> _uncommonCardButtons;
    std::vector<std::unique_ptr<PhotoButton>> _rareCardButtons;
    std::vector<std::unique_ptr<PhotoButton>> _epicCardButtons;
    engine::Vec3 _touchStart{};

    engine::Subscription _closeClick;
    engine::Subscription _prevClick;
    engine::Subscription _nextClick;
    engine::Subscription _pointerDown;
    engine::Subscription _pointerUp;
    // The "AlbumView" observer, for the life of the view (declared last: it ends first).
    engine::Subscription _albumReload;
};

}  // namespace Parvell::UI
