/*
 * Shows the photo selected in GameManager with its title, number and description, and lets the
 * player page through photos or view one full screen. The selection is kept in GameManager: paging
 * moves it there, then SetPhoto redraws from it. Buttons and horizontal swipes share the same two
 * paging handlers. In peek mode paging is off both ways, as SetPhoto hides the buttons and
 * OnPointerUp ignores the swipe.
 */
#include "game/screens/modal/PictureModal.h"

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
constexpr const char* kOwner = "PictureModal";
}

PictureModal::~PictureModal() = default;

void PictureModal::SetVisualElements() {
    _fullScreenPanel = VE::Find(m_TopElement, "fullScreenPanel", kOwner);
    _modalBody = VE::Find(m_TopElement, "modalBody", kOwner);
    _openFullScreenButton = VE::Find<engine::ui::Button>(m_TopElement, "openFullScreenButton", kOwner);
    _closeFullScreenButton = VE::Find<engine::ui::Button>(m_TopElement, "closeFullScreenButton", kOwner);
    _closeButton = VE::Find<engine::ui::Button>(m_TopElement, "closeButton", kOwner);
    _prevButton = VE::Find<engine::ui::Button>(m_TopElement, "prevButton", kOwner);
    _nextButton = VE::Find<engine::ui::Button>(m_TopElement, "nextButton", kOwner);
    _titleLabel = VE::Find<engine::ui::Label>(m_TopElement, "titleLabel", kOwner);
    _numberLabel = VE::Find<engine::ui::Label>(m_TopElement, "numberLabel", kOwner);
    _descLabel = VE::Find<engine::ui::Label>(m_TopElement, "descLabel", kOwner);
    // Registered on the top element rather than on a button, because a swipe may start anywhere on
    // the modal. The press only stores its position; the release decides.
    _pointerDown = m_TopElement->RegisterCallback<engine::ui::PointerDownEvent>(
        [this](engine::ui::PointerDownEvent& evt) { OnPointerDown(evt); });
    _pointerUp = m_TopElement->RegisterCallback<engine::ui::PointerUpEvent>(
        [this](engine::ui::PointerUpEvent& evt) { OnPointerUp(evt); });
}

void PictureModal::RegisterButtonCallbacks() {
    _openFullScreenClick = VE::RegisterClick(_openFullScreenButton, [this](engine::ui::ClickEvent& evt) { OpenFullScreen(evt); });
    _closeFullScreenClick = VE::RegisterClick(_closeFullScreenButton, [this](engine::ui::ClickEvent& evt) { CloseFullScreen(evt); });
    _closeClick = VE::RegisterClick(_closeButton, [](engine::ui::ClickEvent& evt) { UIEvents::OnClickCloseAllModals(evt); });
    _prevClick = VE::RegisterClick(_prevButton, [this](engine::ui::ClickEvent& evt) { OnClickPrevButton(evt); });
    _nextClick = VE::RegisterClick(_nextButton, [this](engine::ui::ClickEvent& evt) { OnClickNextButton(evt); });
}

void PictureModal::Show() {
    UIView::Show();
    SetPhoto();
}

void PictureModal::Hide() {
    UIView::Hide();
    // The handler ignores its event, so an empty one serves. Closing the panel here makes the next
    // Show start with the normal view instead of full screen.
    engine::ui::ClickEvent none;
    CloseFullScreen(none);
}

std::string PictureModal::StripQuotes(std::string text) {
    for (const std::string quote : {"\u201C", "\u201D", "\""}) {
        // After an erase the search resumes at the same position, because the following text has
        // moved there; this also catches two quotes in a row. A curly quote takes several bytes in
        // UTF-8, so the whole quote.size() is erased.
        for (auto at = text.find(quote); at != std::string::npos; at = text.find(quote, at)) text.erase(at, quote.size());
    }
    return text;
}

void PictureModal::SetPhoto() {
    auto& game = GameManager::Instance();
    const auto photo = game.SelectedPhoto();
    // Nothing selected (an album or photo that does not exist): the viewer keeps what it shows.
    if (!photo) return;
    VE::SetBackgroundImage(_modalBody, photo->ImagePath);
    // The full-screen picture is the background of the close button itself, so a click on the
    // picture leaves full screen.
    VE::SetBackgroundImage(_closeFullScreenButton, photo->ImagePath);
    VE::SetText(_titleLabel, StripQuotes(Local::GetLocalizedCSVString(photo->Title)));
    // D3 pads to three digits, so number 7 reads "No. 007".
    VE::SetText(_numberLabel, VE::Format("No. {0:D3}", {photo->No}));
    VE::SetText(_descLabel, Local::GetLocalizedCSVString(photo->Desc));
    // Set on each redraw in both directions, so the buttons return when a later photo is shown
    // outside peek mode.
    const bool paging = !game.IsPeekMode();
    VE::SetDisplay(_prevButton, paging);
    VE::SetDisplay(_nextButton, paging);
}

void PictureModal::OpenFullScreen(engine::ui::ClickEvent&) { VE::SetDisplay(_fullScreenPanel, true); }

void PictureModal::CloseFullScreen(engine::ui::ClickEvent&) { VE::SetDisplay(_fullScreenPanel, false); }

// The selection has to move before SetPhoto, which reads it back from GameManager.
void PictureModal::OnClickPrevButton(engine::ui::ClickEvent&) {
    GameManager::Instance().PrevPhoto();
    SetPhoto();
}

void PictureModal::OnClickNextButton(engine::ui::ClickEvent&) {
    GameManager::Instance().NextPhoto();
    SetPhoto();
}

// Only x is used on release; vertical movement plays no part in paging.
void PictureModal::OnPointerDown(engine::ui::PointerDownEvent& evt) { _touchStart = {evt.position.x, evt.position.y, 0}; }

void PictureModal::OnPointerUp(engine::ui::PointerUpEvent& evt) {
    if (GameManager::Instance().IsPeekMode()) return;
    engine::ui::ClickEvent click;
    // 1 pages back and -1 pages forward; any other result counts as no swipe and leaves the photo
    // alone.
    switch (VE::SwipeDirection(_touchStart.x, evt.position.x, SWIPE_THRESHOLD)) {
        case 1: OnClickPrevButton(click); break;
        case -1: OnClickNextButton(click); break;
        default: break;
    }
}

// Ends the two pointer subscriptions along with the clicks, as their callbacks also capture this.
void PictureModal::Dispose() {
    UIView::Dispose();
    _openFullScreenClick.End();
    _closeFullScreenClick.End();
    _closeClick.End();
    _prevClick.End();
    _nextClick.End();
    _pointerDown.End();
    _pointerUp.End();
}

}  // namespace Parvell::UI
