/*
 * Shows the current album as four groups of photo slots, one group for each of four grades, under
 * a name with its progress numbers. SetAlbum does all the drawing from the managers' data; Show,
 * the paging buttons, a horizontal swipe and the ALBUM_VIEW_KEY notification lead to it. The slots
 * are built once from the document and refilled for each album, so those left over must be cleared
 * on every redraw.
 */
#include "game/screens/views/AlbumView.h"

#include "framework/manager/ObserverManager.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Core::Grade;
using Event::UIEvents;
using Manager::DataManager;
using Manager::GameManager;
using Manager::ObserverManager;
using Util::Local;
namespace VE = ViewElements;

namespace {
constexpr const char* kOwner = "AlbumView";
}

AlbumView::~AlbumView() = default;

void AlbumView::SetVisualElements() {
    _closeButton = VE::Find<engine::ui::Button>(m_TopElement, "closeButton", kOwner);
    _prevButton = VE::Find<engine::ui::Button>(m_TopElement, "prevButton", kOwner);
    _nextButton = VE::Find<engine::ui::Button>(m_TopElement, "nextButton", kOwner);
    _albumNameLabel = VE::Find<engine::ui::Label>(m_TopElement, "albumNameLabel", kOwner);
    // Without the label there is no fitter, and SetAlbum then leaves out the name but still fills
    // the slots.
    if (_albumNameLabel) _albumNameFit = std::make_unique<FitLabel>(_albumNameLabel, false, ALBUM_NAME_MIN_FONT_SIZE);
    _commonCardButtons = BuildSlots("commonCard");
    _uncommonCardButtons = BuildSlots("uncommonCard");
    _rareCardButtons = BuildSlots("rareCard");
    _epicCardButtons = BuildSlots("epicCard");

    // Lets other screens ask for a redraw, for example after a photo has been unlocked, without
    // holding a reference to this page.
    _albumReload = ObserverManager::Instance().Subscribe(
        ALBUM_VIEW_KEY, Manager::EventBus::NotifyEventHandler::Bind<&AlbumView::ReloadAlbum>(this));

    // Registered on the page's top element, so that a swipe is not tied to one particular control.
    _pointerDown = m_TopElement->RegisterCallback<engine::ui::PointerDownEvent>(
        [this](engine::ui::PointerDownEvent& evt) { OnPointerDown(evt); });
    _pointerUp = m_TopElement->RegisterCallback<engine::ui::PointerUpEvent>(
        [this](engine::ui::PointerUpEvent& evt) { OnPointerUp(evt); });
}

// Buttons of one grade share the same element name. The order in which QueryAll returns them
// becomes the slot order in which SetAlbum places the photos.
std::vector<std::unique_ptr<PhotoButton>> AlbumView::BuildSlots(const char* name) {
    std::vector<std::unique_ptr<PhotoButton>> slots;
    for (auto& button : m_TopElement->QueryAll<engine::ui::Button>(name)) slots.push_back(std::make_unique<PhotoButton>(button));
    return slots;
}

void AlbumView::RegisterButtonCallbacks() {
    _closeClick = VE::RegisterClick(_closeButton, [](engine::ui::ClickEvent& evt) { UIEvents::OnClickSwitchMainView(evt); });
    _prevClick = VE::RegisterClick(_prevButton, [this](engine::ui::ClickEvent& evt) { OnClickPrevButton(evt); });
    _nextClick = VE::RegisterClick(_nextButton, [this](engine::ui::ClickEvent& evt) { OnClickNextButton(evt); });
    for (auto* list : {&_commonCardButtons, &_uncommonCardButtons, &_rareCardButtons, &_epicCardButtons})
        for (auto& slot : *list) slot->RegisterCallback();
}

void AlbumView::Show() {
    UIView::Show();
    SetAlbum();
}

// Rebuilds the whole page from the album GameManager holds as current. With no current album it
// returns before touching the name or the slots.
void AlbumView::SetAlbum() {
    auto album = GameManager::Instance().CurrentAlbum();
    if (!album) return;
    auto& data = DataManager::Instance();
    const auto& albums = data.GetAllPhotoDatas();
    const auto* photos = albums.Find(album->ID);

    // The first number in the title is the boost total for the album's option type, or 0 without
    // boost data; the second is the number of photos in the album.
    const auto* boost = data.PhotoBoost();
    const double owned = boost ? boost->GetOptionTotalValue(album->OptionType) : 0.0;
    const int count = photos ? static_cast<int>(photos->Size()) : 0;
    const std::string name = Local::GetLocalizedCSVString(album->Name) + VE::Format(" ({0}/{1})", {owned, count});
    if (_albumNameFit) _albumNameFit->SetText(name);
    // An album without a photo table uses this empty one: the loop below places nothing and
    // clearFrom then clears the slots from index 0.
    static const DataManager::PhotoTable kNoPhotos;
    if (!photos) photos = &kNoPhotos;

    // The n-th photo of a grade goes to the grade's n-th slot; photos beyond the slots and
    // grades without slots are not shown, and slots beyond the album's photos are hidden (they
    // would show another album's photo).
    std::size_t common = 0, uncommon = 0, rare = 0, epic = 0;
    // The index grows even when no slot is left, so it ends as the number of photos of that grade.
    // Five photos for three slots fill slots 0 to 2 and leave the index at 5.
    auto place = [](std::vector<std::unique_ptr<PhotoButton>>& slots, std::size_t& index, const InGame::Data::PhotoPtr& photo) {
        if (index < slots.size()) slots[index]->SetPhoto(photo);
        ++index;
    };
    for (const auto& [id, photo] : *photos) {
        switch (photo->Grade) {
            case Grade::Common: place(_commonCardButtons, common, photo); break;
            case Grade::Uncommon: place(_uncommonCardButtons, uncommon, photo); break;
            case Grade::Rare: place(_rareCardButtons, rare, photo); break;
            case Grade::Epic: place(_epicCardButtons, epic, photo); break;
            default: break;
        }
    }
    // Starts at the first unused slot: with three photos and five slots it clears slots 3 and 4.
    // When used is equal to or above the slot count, nothing is cleared.
    auto clearFrom = [](std::vector<std::unique_ptr<PhotoButton>>& slots, std::size_t used) {
        for (std::size_t i = used; i < slots.size(); ++i) slots[i]->Clear();
    };
    clearFrom(_commonCardButtons, common);
    clearFrom(_uncommonCardButtons, uncommon);
    clearFrom(_rareCardButtons, rare);
    clearFrom(_epicCardButtons, epic);
}

// The manager changes the current album first; SetAlbum reads it back, so the order of the two
// calls matters.
void AlbumView::OnClickPrevButton(engine::ui::ClickEvent&) {
    GameManager::Instance().PrevAlbum();
    SetAlbum();
}

void AlbumView::OnClickNextButton(engine::ui::ClickEvent&) {
    GameManager::Instance().NextAlbum();
    SetAlbum();
}

void AlbumView::ReloadAlbum(const std::string&, const std::any&) { SetAlbum(); }

void AlbumView::OnPointerDown(engine::ui::PointerDownEvent& evt) { _touchStart = {evt.position.x, evt.position.y, 0}; }

// Compares only the horizontal positions of press and release. Result 1 goes to the previous
// album, -1 to the next, and other results do nothing.
void AlbumView::OnPointerUp(engine::ui::PointerUpEvent& evt) {
    // An empty event is enough, because both paging handlers ignore their argument.
    engine::ui::ClickEvent click;
    switch (VE::SwipeDirection(_touchStart.x, evt.position.x, SWIPE_THRESHOLD)) {
        case 1: OnClickPrevButton(click); break;
        case -1: OnClickNextButton(click); break;
        default: break;
    }
}

// Ends the page's button clicks, the callbacks of the slots in all four lists and the two pointer
// callbacks used for swiping.
void AlbumView::Dispose() {
    UIView::Dispose();
    _closeClick.End();
    _prevClick.End();
    _nextClick.End();
    for (auto* list : {&_commonCardButtons, &_uncommonCardButtons, &_rareCardButtons, &_epicCardButtons})
        for (auto& slot : *list) slot->UnregisterCallback();
    _pointerDown.End();
    _pointerUp.End();
}

}  // namespace Parvell::UI
