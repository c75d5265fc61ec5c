#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// The photo viewer: the selected photo with its title, number and description, paging through
// the current album's owned photos (buttons or a horizontal swipe) and a full-screen view. In
// peek mode it shows one locked photo without paging. Created on the modal document's child
// "pictureModal": UIView::Create<PictureModal>(modalRoot->Q("pictureModal")).
class PictureModal : public UIView {
public:
    static constexpr float SWIPE_THRESHOLD = 50.0f;

    ~PictureModal() override;

    void Show() override;
    // Also ends full screen, so the viewer never reopens in it.
    void Hide() override;
    void Dispose() override;

    // Fills the viewer from the selected photo.
    void SetPhoto();
    void OpenFullScreen(engine::ui::ClickEvent& evt);
    void CloseFullScreen(engine::ui::ClickEvent& evt);
    void OnClickPrevButton(engine::ui::ClickEvent& evt);
    void OnClickNextButton(engine::ui::ClickEvent& evt);
    void OnPointerDown(engine::ui::PointerDownEvent& evt);
    void OnPointerUp(engine::ui::PointerUpEvent& evt);

    // The title as the viewer shows it: without typographic and plain double quotes.
    static std::string StripQuotes(std::string text);

protected:
    friend class UIView;
    explicit PictureModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    engine::ui::ElementRef<engine::ui::Element> _fullScreenPanel;
    engine::ui::ElementRef<engine::ui::Element> _modalBody;
    engine::ui::ElementRef<engine::ui::Button> _openFullScreenButton;
    engine::ui::ElementRef<engine::ui::Button> _closeFullScreenButton;
    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::ui::ElementRef<engine::ui::Button> _prevButton;
    engine::ui::ElementRef<engine::ui::Button> _nextButton;
    engine::ui::ElementRef<engine::ui::Label> _titleLabel;
    engine::ui::ElementRef<engine::ui::Label> _numberLabel;
    engine::ui::ElementRef<engine::ui::Label> _descLabel;
    engine::Vec3 _touchStart{};

    engine::Subscription _openFullScreenClick;
    engine::Subscription _closeFullScreenClick;
    engine::Subscription _closeClick;
    engine::Subscription _prevClick;
    engine::Subscription _nextClick;
    engine::Subscription _pointerDown;
    engine::Subscription _pointerUp;
};

}  // namespace Parvell::UI
