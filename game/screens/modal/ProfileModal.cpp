/*
 * Shows the name and statistics of the current album's character and closes through the shared
 * close-all-modals event. Each Show reads the album again through SetProfile, so the modal itself
 * stores no character data.
 */
#include "game/screens/modal/ProfileModal.h"

#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/GameManager.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Event::UIEvents;
using Manager::GameManager;
using Util::Local;
namespace VE = ViewElements;

namespace {
constexpr const char* kOwner = "ProfileModal";
}

ProfileModal::~ProfileModal() = default;

void ProfileModal::SetVisualElements() {
    _closeButton = VE::Find<engine::ui::Button>(m_TopElement, "closeButton", kOwner);
    _nameLabel = VE::Find<engine::ui::Label>(m_TopElement, "nameLabel", kOwner);
    _profileLabel = VE::Find<engine::ui::Label>(m_TopElement, "profileLabel", kOwner);
}

void ProfileModal::RegisterButtonCallbacks() {
    _closeClick = VE::RegisterClick(_closeButton, [](engine::ui::ClickEvent& evt) { UIEvents::OnClickCloseAllModals(evt); });
}

void ProfileModal::Show() {
    UIView::Show();
    SetProfile();
}

// With no current album it returns early, and both labels keep the text they had.
void ProfileModal::SetProfile() {
    const auto album = GameManager::Instance().CurrentAlbum();
    if (!album) return;
    VE::SetText(_nameLabel, Local::GetLocalizedCSVString(album->Name));
    // The arguments are passed by position, so their order has to agree with the placeholders of
    // CHARACTER_PROFILE_STATS; the job is itself a CSV key and is looked up first.
    VE::SetText(_profileLabel,
                Local::GetLocalizedUIString("CHARACTER_PROFILE_STATS",
                                            {album->Age, Local::GetLocalizedCSVString(album->Job), album->Height,
                                             album->Weight, album->Bust, album->Waist, album->Hip}));
}

void ProfileModal::Dispose() {
    UIView::Dispose();
    _closeClick.End();
}

}  // namespace Parvell::UI
