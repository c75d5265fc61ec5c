/*
 * Shows the outcome of one run on labels that are looked up once at setup and refilled by
 * SetReward. Setup itself calls SetReward with zeros and -1, so the panel holds neutral values
 * until a real result is passed in. The same coin amount feeds two texts: doubled as the coin
 * reward and unchanged inside the score line. The close button leads back to the main view through
 * UIEvents, and Dispose ends that click subscription.
 */
#include "game/screens/modal/MiniGameResultModal.h"

#include <limits>

#include "framework/toolkit/Toolkit.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/screens/components/ScreenHelpers.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Event::UIEvents;
using Manager::DataManager;
using Util::Local;
using Util::Toolkit;
namespace VE = ViewElements;

namespace {
constexpr const char* kOwner = "MiniGameResultModal";

// The credited coins are twice the run's amount; a display never wraps round.
std::int64_t Doubled(std::int64_t amount) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // The limits are tested before multiplying because signed overflow is undefined behaviour.
    // kMax / 2 is 2^62 - 1, which still doubles exactly to 2^63 - 2; an amount of 2^62 is clamped
    // to kMax.
    if (amount > kMax / 2) return kMax;
    // kMin / 2 is exactly -2^62 and still doubles to kMin, so only amounts below it are clamped.
    if (amount < kMin / 2) return kMin;
    return amount * 2;
}
}  // namespace

MiniGameResultModal::~MiniGameResultModal() = default;

void MiniGameResultModal::SetVisualElements() {
    _closeButton = VE::Find<engine::ui::Button>(m_TopElement, "closeButton", kOwner);
    _coinAmountLabel = VE::Find<engine::ui::Label>(m_TopElement, "coinAmountLabel", kOwner);
    _rubyAmountLabel = VE::Find<engine::ui::Label>(m_TopElement, "rubyAmountLabel", kOwner);
    _packageLabel = VE::Find<engine::ui::Label>(m_TopElement, "packageLabel", kOwner);
    _scoreLabel = VE::Find<engine::ui::Label>(m_TopElement, "scoreLabel", kOwner);
    _maxFeverLabel = VE::Find<engine::ui::Label>(m_TopElement, "maxFeverLabel", kOwner);
    _missionPhoto = VE::Find(m_TopElement, "missionPhoto", kOwner);
    _title = VE::Find<engine::ui::Label>(m_TopElement, "title", kOwner);
    // Has to follow the lookups above, because it writes into the labels they found.
    SetReward(0, 0, 0, -1);
    VE::SetText(_title, Local::GetLocalizedUIString("RESULT"));
    VE::SetText(_closeButton, Local::GetLocalizedUIString("CONFIRM"));
}

void MiniGameResultModal::RegisterButtonCallbacks() {
    _closeClick = VE::RegisterClick(_closeButton, [this](engine::ui::ClickEvent& evt) { OnClickCloseButton(evt); });
}

void MiniGameResultModal::Show() {
    UIView::Show();
    VE::SetDisplay(_packageLabel, true);
}

void MiniGameResultModal::SetReward(std::int64_t coinAmount, std::int64_t rubyAmount, std::int32_t maxFeverStreak,
                                    std::int32_t missionSuccessPhotoID) {
    // For a run of 120 coins this label gets 240, while the score line below is given the plain
    // 120.
    VE::SetText(_coinAmountLabel, Toolkit::FormatLongToString(Doubled(coinAmount)));
    VE::SetText(_rubyAmountLabel, Toolkit::FormatLongToString(rubyAmount));
    // -1 skips the lookup; any other id may still come back empty, and both cases end in the
    // hidden picture.
    const auto photo = missionSuccessPhotoID == -1 ? nullptr : DataManager::Instance().GetPhotoData(missionSuccessPhotoID);
    if (!photo) {
        // No photo won, or an id that names no photo: nothing to show.
        VE::SetDisplay(_missionPhoto, false);
    } else {
        VE::SetDisplay(_missionPhoto, true);
        _missionSuccessPhotoID = missionSuccessPhotoID;
        VE::SetBackgroundImage(_missionPhoto, Screens::ThumbnailPath(photo->ImagePath));
    }
    VE::SetText(_scoreLabel, Local::GetLocalizedUIString("RESULT_SCORE", {coinAmount}));
    VE::SetText(_maxFeverLabel, Local::GetLocalizedUIString("RESULT_MAX_FEVER", {maxFeverStreak}));
}

void MiniGameResultModal::OnClickCloseButton(engine::ui::ClickEvent&) {
    UIEvents::OnSwitchMainView();
    UIEvents::OnCloseAllModals();
}

void MiniGameResultModal::Dispose() {
    UIView::Dispose();
    _closeClick.End();
}

}  // namespace Parvell::UI
