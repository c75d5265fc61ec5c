/*
 * Shows the photos of a draw on a fixed set of cards and reveals them one after another.
 * SetGachaResult must run before Show: it assigns photos to cards and marks duplicates, while Show
 * only starts the timed reveal. Hide passes the hide event to all cards.
 */
#include "game/screens/modal/GachaResultModal.h"

#include <algorithm>
#include <map>

#include "engine/base/Ref.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/PhotoBoost.h"
#include "game/screens/components/ScreenHelpers.h"

namespace Parvell::UI {

using engine::ui::Display;
using engine::ui::Visibility;
using Event::UIEvents;

void GachaResultModal::SetVisualElements() {
    // The query order becomes the card index that SetGachaResult and the reveal rely on.
    for (auto& card : m_TopElement->QueryAll("cardButton")) _gachaButtons.push_back(std::make_unique<GachaCardButton>(card));
    _cardRows = m_TopElement->QueryAll("cardRow");
    _checkButton = m_TopElement->Q<engine::ui::Button>("checkButton");
    _closeButton = m_TopElement->Q<engine::ui::Button>("closeButton");
    _title = m_TopElement->Q<engine::ui::Label>("title");
    if (_title) _title->SetText(Util::Local::GetLocalizedUIString("DRAW_RESULT"));
    if (_checkButton) Screens::SetFirstLabelText(*_checkButton, Util::Local::GetLocalizedUIString("CONFIRM"));
}

void GachaResultModal::RegisterButtonCallbacks() {
    // Both buttons only raise the event; the modal does not hide itself here.
    if (_checkButton) _checkClick = _checkButton->OnClicked([] { UIEvents::OnClickCloseAllModals(); });
    if (_closeButton) _closeClick = _closeButton->OnClicked([] { UIEvents::OnClickCloseAllModals(); });
}

void GachaResultModal::Dispose() {
    UIView::Dispose();
    _checkClick.End();
    _closeClick.End();
}

void GachaResultModal::SetGachaResult(const PhotoList& photos) {
    // Clears the previous result, so cards this draw does not use stay hidden.
    for (auto& card : _gachaButtons) card->SetVisibility(Visibility::Hidden);
    std::map<std::int32_t, int> counts;
    std::map<std::int32_t, bool> seen;
    for (const auto& photo : photos) {
        if (!photo) continue;
        ++counts[photo->ID];
        seen[photo->ID] = false;
    }
    const Core::PhotoBoost* boost = Manager::DataManager::Instance().PhotoBoost();
    // A photo held before the draw has more copies now than this result brought.
    auto ownedBefore = [&](const InGame::Data::PhotoPtr& photo) {
        // The stored quantity is expected to include this draw already. With 2 copies drawn and 5
        // held, 5 != 2 means it was owned before; with 2 held, it is new. Without boost data the
        // quantity is 0, which never equals a drawn count, so the photo counts as owned.
        const std::int32_t quantity = boost ? boost->GetQuantity(photo->ID) : 0;
        return quantity != counts[photo->ID];
    };
    auto setRowDisplay = [&](Display display) {
        if (_cardRows.size() > 1 && _cardRows[1]) _cardRows[1]->Style().SetDisplay(display);
    };
    auto place = [&](std::size_t cardIndex, const InGame::Data::PhotoPtr& photo) {
        if (cardIndex >= _gachaButtons.size() || !photo) return;
        // The second copy of a new photo within one draw is a duplicate too: the first card sets
        // seen, the next one finds it.
        const bool duplicate = ownedBefore(photo) || seen[photo->ID];
        _gachaButtons[cardIndex]->SetCard(photo, duplicate);
        _gachaButtons[cardIndex]->SetVisibility(Visibility::Visible);
        seen[photo->ID] = true;
    };

    if (photos.size() == 1) {
        setRowDisplay(Display::None);
        // A single photo sits in the middle of the first row.
        if (_gachaButtons.size() > 2 && photos[0]) {
            _gachaButtons[2]->SetCard(photos[0], ownedBefore(photos[0]));
            _gachaButtons[2]->SetVisibility(Visibility::Visible);
        }
    } else if (photos.size() == 3) {
        setRowDisplay(Display::None);
        // Photos 0 to 2 go on cards 1 to 3, centred on card 2, where a single photo sits.
        for (std::size_t i = 1; i <= 3; ++i) place(i, photos[i - 1]);
    } else if (photos.size() >= 4) {
        setRowDisplay(Display::Flex);
        // Cards fill from index 0; place ignores photos beyond the last card.
        for (std::size_t i = 0; i < photos.size(); ++i) place(i, photos[i]);
    }
    // Lists of 0 or 2 photos come from no draw; they show no card.
}

void GachaResultModal::Show() {
    UIView::Show();
    // On the shared runner; the reveal ends once the modal is gone.
    Core::CoroutineHandler::Run([this] { return ShowGachaButtonCoroutine(10); }, "ShowGachaButtonCoroutine", true, {},
                                engine::MakeRef(this));
}

void GachaResultModal::Hide() {
    // Each card gets its hide event before the base class hides the modal.
    HideGachaButton();
    UIView::Hide();
}

void GachaResultModal::HideGachaButton() {
    for (auto& card : _gachaButtons) card->HideEvent();
}

engine::Routine GachaResultModal::ShowGachaButtonCoroutine(int count) {
    if (_gachaButtons.empty()) co_return;
    // Limited by the number of cards, not photos, so hidden cards take their turn as well.
    const int n = std::min(count, static_cast<int>(_gachaButtons.size()));
    for (int i = 0; i < n; ++i) {
        _gachaButtons[static_cast<std::size_t>(i)]->ShowEvent();
        // With ten cards the last one starts about 0.9 s after the first.
        co_yield Core::CoroutineHandler::ForSeconds(0.1f);
    }
}

}  // namespace Parvell::UI
