#pragma once
#include <cstdint>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"

namespace Parvell::UI {

// What a finished mini-game run earned: coins (doubled), rubies, score, best fever streak and
// the mission photo when the run won it. Its button returns to the main view. Created on the
// modal document's child "miniGameResultModal":
// UIView::Create<MiniGameResultModal>(modalRoot->Q("miniGameResultModal")); filled with
// SetReward right after it is opened.
class MiniGameResultModal : public UIView {
public:
    ~MiniGameResultModal() override;

    // Also displays the doubled-reward notice.
    void Show() override;
    void Dispose() override;

    // `coinAmount` is the run's coin amount before doubling (its score);
    // `missionSuccessPhotoID` is -1 when the run won no mission photo.
    void SetReward(std::int64_t coinAmount, std::int64_t rubyAmount, std::int32_t maxFeverStreak,
                   std::int32_t missionSuccessPhotoID);
    void OnClickCloseButton(engine::ui::ClickEvent& evt);

    std::int32_t MissionSuccessPhotoID() const { return _missionSuccessPhotoID; }

protected:
    friend class UIView;
    explicit MiniGameResultModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::ui::ElementRef<engine::ui::Label> _coinAmountLabel;
    engine::ui::ElementRef<engine::ui::Label> _rubyAmountLabel;
    engine::ui::ElementRef<engine::ui::Label> _packageLabel;
    engine::ui::ElementRef<engine::ui::Label> _scoreLabel;
    engine::ui::ElementRef<engine::ui::Label> _maxFeverLabel;
    engine::ui::ElementRef<engine::ui::Element> _missionPhoto;
    engine::ui::ElementRef<engine::ui::Label> _title;
    std::int32_t _missionSuccessPhotoID = -1;
    engine::Subscription _closeClick;
};

}  // namespace Parvell::UI
