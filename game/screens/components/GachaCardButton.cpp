/*
 * Dresses one card of the draw result and turns it over by swapping style classes. SetCard changes
 * the picture and the duplicate mark but not which side shows; ShowEvent and HideEvent swap the
 * enable and disable classes of the card and its background together. SetVisibility has to come
 * before ShowEvent, which checks it.
 */
#include "game/screens/components/GachaCardButton.h"

#include <string>

#include "game/core/GameEnums.h"
#include "game/data/DataManager.h"
#include "game/data/TuningValue.h"
#include "game/data/GameManager.h"
#include "game/data/sound/SoundManager.h"
#include "game/screens/components/ScreenHelpers.h"

namespace Parvell::UI {

using engine::ui::Display;
using engine::ui::Visibility;
using Lumaro::Enum::GachaType;
using Manager::DataManager;

GachaCardButton::GachaCardButton(engine::ui::ElementRef<engine::ui::Element> button) : _button(std::move(button)) {
    if (!_button) return;
    _cardBackground = _button->Q("background");
    _duplicatePanel = _button->Q("duplicatePanel");
    if (_duplicatePanel) {
        _duplicateIcon = _duplicatePanel->Q("icon");
        _duplicateAmountLabel = _duplicatePanel->Q<engine::ui::Label>("label");
    }
}

void GachaCardButton::SetCard(InGame::Data::PhotoPtr photo, bool isDuplicate) {
    _photo = std::move(photo);
    _isDuplicate = isDuplicate;
    if (_button && _photo) Screens::SetBackgroundImage(*_button, Screens::ThumbnailPath(_photo->ImagePath));
    // Hidden first in every case, so a card used again after a duplicate does not keep the old
    // compensation.
    if (_duplicatePanel) _duplicatePanel->Style().SetDisplay(Display::None);
    if (!isDuplicate || !_duplicatePanel) return;
    _duplicatePanel->Style().SetDisplay(Display::Flex);
    // The ruby gacha pays hearts for a duplicate; the coin gacha pays rubies.
    const bool ruby = Manager::GameManager::Instance().CurrentGachaType() == GachaType::Ruby;
    auto& data = DataManager::Instance();
    const auto amount = Manager::ReadTuningAmount(ruby ? "DUPLICATE_GACHA_HEART_REWARD" : "DUPLICATE_GACHA_RUBY_REWARD");
    // The icon has to match the amount read above: goods 103 are the hearts, 102 the rubies.
    const auto goods = data.GetGoodsData(ruby ? 103 : 102);
    if (_duplicateIcon && goods) Screens::SetBackgroundImage(*_duplicateIcon, goods->IconPath);
    // An amount that cannot be read shows as a dash, not as 0.
    if (_duplicateAmountLabel) _duplicateAmountLabel->SetText(amount ? std::to_string(*amount) : std::string("-"));
}

void GachaCardButton::SetVisibility(Visibility visibility) {
    if (_button) _button->Style().SetVisibility(visibility);
}

void GachaCardButton::ShowEvent() {
    if (!_button) return;
    // The style value is optional: a card whose visibility was never set counts as visible, and
    // only an explicit Hidden stops here, before the sound is played.
    const auto visibility = _button->Style().Visibility();
    if (visibility && *visibility == Visibility::Hidden) return;
    Manager::SoundManager::Instance().PlaySFX(Sound::SFXTpye::GachaResult);
    _button->AddClass(BUTTON_ENABLE);
    _button->RemoveClass(BUTTON_DISABLE);
    if (_cardBackground) {
        _cardBackground->AddClass(BACKGROUND_ENABLE);
        _cardBackground->RemoveClass(BACKGROUND_DISABLE);
    }
}

void GachaCardButton::HideEvent() {
    if (!_button) return;
    // Works on hidden cards too, so a card can be covered before it is next shown.
    _button->AddClass(BUTTON_DISABLE);
    _button->RemoveClass(BUTTON_ENABLE);
    if (_cardBackground) {
        _cardBackground->AddClass(BACKGROUND_DISABLE);
        _cardBackground->RemoveClass(BACKGROUND_ENABLE);
    }
}

}  // namespace Parvell::UI
