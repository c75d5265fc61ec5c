#pragma once
#include <memory>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/FitLabel.h"
#include "framework/ui/UIView.h"
#include "game/core/Photo.h"
#include "game/screens/components/MinigamePhotoButton.h"
#include "game/screens/components/TutorialAniLoop.h"

namespace Parvell::UI {

// Where a mini-game run is prepared: the kind of run (two tabs), the album (a row of cards,
// one per album) and the start button, with a pointer on it until the first start. Redrawn on
// every Show, tab click and album choice. Created on the modal document's child
// "miniGameSelectModal": UIView::Create<MiniGameSelectModal>(modalRoot->Q("miniGameSelectModal")).
class MiniGameSelectModal : public UIView {
public:
    static constexpr const char* TAB_ENABLE_CLASS = "tab-enable";
    static constexpr const char* TAB_DISABLE_CLASS = "tab-disable";
    // The start caption shrinks to fit its pill, not below this size.
    static constexpr float START_MIN_FONT_SIZE = 30;

    ~MiniGameSelectModal() override;

    void Show() override;
    void Dispose() override;

    // Tabs, cards and the start pointer.
    void SetModal();
    void SetPhotoButtons();
    void OnClickGeneralButton(engine::ui::ClickEvent& evt);
    void OnClickSexyButton(engine::ui::ClickEvent& evt);
    // Starts a run with the chosen album, or refuses with "CANNOT_START_GAME".
    void OnClickGameStartButton(engine::ui::ClickEvent& evt);

    const std::vector<std::unique_ptr<MinigamePhotoButton>>& MiniGameButtons() const { return _miniGameButtons; }
    const std::vector<InGame::Data::PhotoPtr>& GeneralPhotos() const { return _generalPhotos; }
    const std::vector<InGame::Data::PhotoPtr>& SexyPhotos() const { return _sexyPhotos; }
    TutorialAniLoop* GameStartTutorial() const { return _gameStartTutorial.get(); }
    const FitLabel* GameStartFit() const { return _gameStartFit.get(); }

protected:
    friend class UIView;
    explicit MiniGameSelectModal(engine::ui::ElementRef<engine::ui::Element> topElement) : UIView(std::move(topElement)) {}
    void SetVisualElements() override;
    void RegisterButtonCallbacks() override;

private:
    // Every Default and every Mission photo, albums and photos in load order; taken once the
    // data records are in.
    void BuildPhotoLists();

    engine::ui::ElementRef<engine::ui::Button> _closeButton;
    engine::ui::ElementRef<engine::ui::Button> _gameStartButton;
    engine::ui::ElementRef<engine::ui::Button> _generalButton;
    engine::ui::ElementRef<engine::ui::Button> _sexyButton;
    engine::ui::ElementRef<engine::ui::Label> _title;
    std::vector<std::unique_ptr<MinigamePhotoButton>> _miniGameButtons;
    std::vector<InGame::Data::PhotoPtr> _generalPhotos;
    std::vector<InGame::Data::PhotoPtr> _sexyPhotos;
    std::unique_ptr<TutorialAniLoop> _gameStartTutorial;
    std::unique_ptr<FitLabel> _gameStartFit;

    engine::Subscription _closeClick;
    engine::Subscription _gameStartClick;
    engine::Subscription _generalClick;
    engine::Subscription _sexyClick;
};

}  // namespace Parvell::UI
