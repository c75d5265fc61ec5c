/*
 * Fills the six labels of the mini-game's rules panel once, during setup, and does nothing
 * afterwards.
 */
#include "game/screens/modal/MiniGameTutorialModal.h"

#include <cstdint>

#include "game/core/Local.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Util::Local;
namespace VE = ViewElements;

void MiniGameTutorialModal::SetVisualElements() {
    constexpr const char* kOwner = "MiniGameTutorialModal";
    _title = VE::Find<engine::ui::Label>(m_TopElement, "title", kOwner);
    _coin = VE::Find<engine::ui::Label>(m_TopElement, "coin", kOwner);
    _coin2x = VE::Find<engine::ui::Label>(m_TopElement, "coin2x", kOwner);
    _dia = VE::Find<engine::ui::Label>(m_TopElement, "dia", kOwner);
    _stun = VE::Find<engine::ui::Label>(m_TopElement, "stun", kOwner);
    _gameOver = VE::Find<engine::ui::Label>(m_TopElement, "gameOver", kOwner);

    VE::SetText(_title, Local::GetLocalizedUIString("MINI_GAME"));
    // The amounts are passed as arguments, so the translated text decides where the number stands.
    // Both coin labels share one key and differ only in the count, 1 and 2.
    VE::SetText(_coin, Local::GetLocalizedUIString("COIN_COUNT", {std::int32_t{1}}));
    VE::SetText(_coin2x, Local::GetLocalizedUIString("COIN_COUNT", {std::int32_t{2}}));
    VE::SetText(_dia, Local::GetLocalizedUIString("DIA_COUNT", {std::int32_t{1}}));
    // The penalty is a fraction, so it is passed as a double, unlike the whole counts above.
    VE::SetText(_stun, Local::GetLocalizedUIString("STUN_PENALTY", {0.5}));
    VE::SetText(_gameOver, Local::GetLocalizedUIString("GAME_OVER_PENALTY"));
}

}  // namespace Parvell::UI
