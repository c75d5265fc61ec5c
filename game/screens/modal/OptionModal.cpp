/*
 * Offers the game's settings as three switches, plus a store page button and a button that copies
 * the account id. The switches hold no settings of their own: Show reads the live values from
 * SoundManager and GameManager, and each switch callback writes its new value straight back. Both
 * sound settings are stored as mutes and the picture setting as "default background", so every
 * value is inverted on the way in and on the way out.
 */
#include "game/screens/modal/OptionModal.h"

#include "framework/manager/ObserverManager.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/sound/SoundManager.h"
#include "game/online/AuthManager.h"
#include "game/screens/components/ViewElements.h"
#include "game/screens/components/WebPages.h"

namespace Parvell::UI {

using Event::UIEvents;
using Manager::GameManager;
using Manager::ObserverManager;
using Util::Local;
namespace VE = ViewElements;

namespace {
constexpr const char* kOwner = "OptionModal";
}

OptionModal::~OptionModal() = default;

void OptionModal::SetVisualElements() {
    _title = VE::Find<engine::ui::Label>(m_TopElement, "title", kOwner);
    _closeButton = VE::Find<engine::ui::Button>(m_TopElement, "closeButton", kOwner);
    // The switch owns its button and reports each new state through the callback, which captures
    // this; Dispose on the modal therefore disposes the switches too.
    _bgmSwitchButton = std::make_unique<SwitchButton>(VE::Find<engine::ui::Button>(m_TopElement, "bgmSwitchButton", kOwner),
                                                      [this](bool isOn) { OnClickBgmSwitchButton(isOn); });
    _bgmLabel = VE::Find<engine::ui::Label>(m_TopElement, "bgmLabel", kOwner);
    _sfxSwitchButton = std::make_unique<SwitchButton>(VE::Find<engine::ui::Button>(m_TopElement, "sfxSwitchButton", kOwner),
                                                      [this](bool isOn) { OnClickSfxSwitchButton(isOn); });
    _sfxLabel = VE::Find<engine::ui::Label>(m_TopElement, "sfxLabel", kOwner);
    _randomPhotoSwitchButton =
        std::make_unique<SwitchButton>(VE::Find<engine::ui::Button>(m_TopElement, "randomPhotoSwitchButton", kOwner),
                                       [this](bool isOn) { OnClickRandomPhotoSwitchButton(isOn); });
    _randomPhotoLabel = VE::Find<engine::ui::Label>(m_TopElement, "randomPhotoLabel", kOwner);
    _recommendTitle = VE::Find<engine::ui::Label>(m_TopElement, "recommendTitle", kOwner);
    _briskloButton = VE::Find<engine::ui::Button>(m_TopElement, "briskloButton", kOwner);
    _uidButton = VE::Find<engine::ui::Button>(m_TopElement, "uidButton", kOwner);

    VE::SetText(_title, Local::GetLocalizedUIString("SETTINGS"));
    VE::SetText(_bgmLabel, Local::GetLocalizedUIString("BGM"));
    VE::SetText(_sfxLabel, Local::GetLocalizedUIString("SFX"));
    VE::SetText(_randomPhotoLabel, Local::GetLocalizedUIString("RANDOM_PHOTO"));
    VE::SetText(_recommendTitle, Local::GetLocalizedUIString("RECOMMENDED"));
    VE::SetText(_uidButton, Local::GetLocalizedUIString("COPY_ACCOUNT_UID"));
}

// Dereferences the three switches without a test, so SetVisualElements must have created them
// before.
void OptionModal::RegisterButtonCallbacks() {
    _closeClick = VE::RegisterClick(_closeButton, [](engine::ui::ClickEvent& evt) { UIEvents::OnClickCloseAllModals(evt); });
    _bgmSwitchButton->RegisterCallback();
    _sfxSwitchButton->RegisterCallback();
    _randomPhotoSwitchButton->RegisterCallback();
    _briskloClick = VE::RegisterClick(_briskloButton, [this](engine::ui::ClickEvent& evt) { OnClickBriskloButton(evt); });
    _uidClick = VE::RegisterClick(_uidButton, [this](engine::ui::ClickEvent& evt) { OnClickUidButton(evt); });
}

// Refreshes the switches on each opening, since the settings may have changed elsewhere while the
// modal was hidden.
void OptionModal::Show() {
    UIView::Show();
    auto& sound = Manager::SoundManager::Instance();
    _bgmSwitchButton->SetIsOn(!sound.IsBgmMute());
    _sfxSwitchButton->SetIsOn(!sound.IsSfxMute());
    _randomPhotoSwitchButton->SetIsOn(!GameManager::Instance().IsDefaultBackground());
}

// On means audible: isOn true stores a mute of false.
void OptionModal::OnClickBgmSwitchButton(bool isOn) { Manager::SoundManager::Instance().SetBgmMute(!isOn); }

void OptionModal::OnClickSfxSwitchButton(bool isOn) { Manager::SoundManager::Instance().SetSfxMute(!isOn); }

void OptionModal::OnClickRandomPhotoSwitchButton(bool isOn) {
    // Stored before the notification, so that observers who reload at once read the new choice.
    // Switching random photos on stores false here.
    GameManager::Instance().SetIsDefaultBackground(!isOn);
    // The coin gacha's draw key: the main view reloads its pictures as after a draw.
    ObserverManager::Instance().Notify(ObserverManager::GenerateGachaKey(Manager::DataManager::COIN_GACHA_ID), std::any{});
}

void OptionModal::OnClickBriskloButton(engine::ui::ClickEvent&) { WebPages::OpenStorePage(); }

// The button only triggers the copy; the toast is the visible feedback, since copying changes
// nothing on the modal.
void OptionModal::OnClickUidButton(engine::ui::ClickEvent&) {
    AuthManager::Instance().CopyUid();
    UIEvents::OnShowToast(Local::GetLocalizedUIString("UID_COPIED"));
}

void OptionModal::Dispose() {
    UIView::Dispose();
    _closeClick.End();
    // The switches are tested here because they exist only once SetVisualElements has run.
    if (_bgmSwitchButton) _bgmSwitchButton->Dispose();
    if (_sfxSwitchButton) _sfxSwitchButton->Dispose();
    if (_randomPhotoSwitchButton) _randomPhotoSwitchButton->Dispose();
    _briskloClick.End();
    _uidClick.End();
}

}  // namespace Parvell::UI
