/*
 * Fills the main screen from GameManager's current album and DataManager's photos and keeps its
 * background changing. SetVisualElements looks up the elements, subscribes to draws and grants,
 * and starts LoadImages, which waits for both managers, fills the picture lists and then starts
 * the background loop. The loop, Show and the page turns all pick through ChangeRandomBackground
 * and share _nextTexture. Paging, by arrow or swipe, changes the album in GameManager first and
 * redraws from it. Dispose ends the clicks, swipes and subscriptions.
 */
#include "game/screens/views/MainView.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "game/screens/components/WebPages.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/manager/ObserverManager.h"
#include "framework/ui/StyleClass.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/screens/components/ScreenHelpers.h"

namespace Parvell::UI {

using engine::ui::Button;
using engine::ui::ElementRef;
using Event::UIEvents;
using Lumaro::Enum::CollectionMethod;
using Lumaro::Enum::GachaType;
using Manager::DataManager;
using Manager::EventBus;
using Manager::GameManager;
using Manager::ObserverManager;
using Util::Local;

namespace {

// The frame a photo's grade (or a reward) earns round it: what the thumbnails draw themselves.
int PhotoFrameLevel(const InGame::Data::Photo& photo) {
    // How a photo is obtained outranks its grade: a Common photo from a mission or a full
    // collection gets frame 3, not 0.
    if (photo.CollectionMethod == CollectionMethod::Mission || photo.CollectionMethod == CollectionMethod::FullCollection) return 3;
    switch (photo.Grade) {
        case Core::Grade::Common: return 0;
        case Core::Grade::Uncommon: return 1;
        case Core::Grade::Rare: return 2;
        default: return 3;
    }
}

// The handler holds a plain pointer to the view, so each subscription made with it must end before
// the view does.
EventBus::NotifyEventHandler ReloadHandler(MainView* view) {
    return EventBus::NotifyEventHandler::Bind<&MainView::OnReloadBackground>(view);
}

const std::vector<std::int32_t>& GachaIds() {
    static const std::vector<std::int32_t> ids = {DataManager::COIN_GACHA_ID, DataManager::RUBY_GACHA_ID,
                                                  DataManager::HEART_GACHA_ID};
    return ids;
}

bool ManagersReady() {
    return DataManager::IsInstanceAvailable() && DataManager::Instance().IsInitialized &&
           GameManager::IsInstanceAvailable() && GameManager::Instance().IsInitialized;
}

}  // namespace

// A null textKey leaves the button's own text alone, as for the arrows. A name that is not found
// gives an empty ref, which OnClick later skips.
ElementRef<Button> MainView::FindButton(const char* name, const char* textKey) {
    auto button = m_TopElement->Q<Button>(name);
    if (button && textKey) Screens::SetFirstLabelText(*button, Local::GetLocalizedUIString(textKey));
    return button;
}

// The order matters: the draw buttons and the tab maps must exist before step 8, because
// OnGachaButtonClicked walks the maps and reaches SetGachaButton, which uses both draw buttons
// without a null check. RegisterButtonCallbacks relies on the same members.
void MainView::SetVisualElements() {
    // 1. Buttons and their texts.
    _shopButton = FindButton("shopButton", "SHOP");
    _albumButton = FindButton("albumButton", "ALBUM");
    _optionButton = FindButton("optionButton", nullptr);
    _briskloButton = FindButton("briskloButton", "RECOMMENDED");
    _miniGameButton = FindButton("miniGameButton", "MINI_GAME");
    _openProfileButton = FindButton("openProfileButton", "PROFILE");
    _probabilityButton = FindButton("probabilityButton", "PROBABILITY_INFO");
    _prevButton = FindButton("prevButton", nullptr);
    _nextButton = FindButton("nextButton", nullptr);
    // 2. The draw buttons.
    _minGachaButton = std::make_unique<GachaButton>(m_TopElement->Q<Button>("minGachaButton"));
    _maxGachaButton = std::make_unique<GachaButton>(m_TopElement->Q<Button>("maxGachaButton"));
    // 3. Album line and background.
    _nameLabel = m_TopElement->Q<engine::ui::Label>("nameLabel");
    _boostCountLabel = m_TopElement->Q<engine::ui::Label>("boostCountLabel");
    _backgroundImagePanel = m_TopElement->Q("imagePanel");
    // Layout passes move the boxes over the picture (a new window shape, a notch).
    for (const char* name : {"imagePanel", "nameLabel", "shopButton", "maxGachaButton"}) {
        if (auto e = m_TopElement->Q(name))
            _aimWatches.push_back(e->RegisterCallback<engine::ui::GeometryChangedEvent>(
                [this](engine::ui::GeometryChangedEvent&) { UpdatePictureAim(); }));
    }
    _backgroundEffect = m_TopElement->Q("backgroundEffect");
    _minigameButtonTutorial = m_TopElement->Q("minigameButtonTutorial");
    // 4. The header, shown at once.
    _header = UIView::Create<Header>(m_TopElement->Q("header"));
    _header->Show();
    // 5. Pictures load once the managers are ready; the controller is not known yet, so the
    // routine runs on the shared runner.
    Core::CoroutineHandler::Run(PARVELL_ROUTINE(this, LoadImages), true, _mainUIControllerMono,
                                engine::MakeRef(this));
    // 6. Every draw reloads the pictures and the album line.
    auto& bus = ObserverManager::Instance();
    for (std::int32_t id : GachaIds())
        _subscriptions.push_back(bus.Subscribe(EventBus::GenerateGachaKey(id), ReloadHandler(this)));
    // 7. The gacha tabs.
    const std::pair<GachaType, const char*> tabs[] = {{GachaType::Coin, "coinButton"},
                                                       {GachaType::Ruby, "rubyButton"},
                                                       {GachaType::Heart, "heartButton"}};
    // Matched to tabs by position: both arrays must keep the same order, or a tab is labelled with
    // another currency.
    const char* currencyKeys[] = {"COIN", "DIA", "HEART"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto tab = m_TopElement->Q<Button>(tabs[i].second);
        if (tab) Screens::SetFirstLabelText(*tab, Local::GetLocalizedUIString("GACHA", {Local::GetLocalizedUIString(currencyKeys[i])}));
        // The entry is set even when the tab is missing: RegisterButtonCallbacks looks up all
        // three types with At, and OnClick then drops the empty ref.
        _gachaButtons.Set(tabs[i].first, tab);
    }
    for (const auto& [type, tab] : _gachaButtons) _gachaIcons.Set(type, tab ? tab->Q("icon") : ElementRef<engine::ui::Element>());
    // 8. Select the current gacha's tab.
    OnGachaButtonClicked(GameManager::Instance().CurrentGachaType());
    // 9. Swipes over the whole view.
    _pointerDown = m_TopElement->RegisterCallback<engine::ui::PointerDownEvent>(
        [this](engine::ui::PointerDownEvent& e) { OnPointerDown(e.position); });
    _pointerUp = m_TopElement->RegisterCallback<engine::ui::PointerUpEvent>(
        [this](engine::ui::PointerUpEvent& e) { OnPointerUp(e.position); });
    // 10. Both draw buttons follow a shop grant.
    _subscriptions.push_back(GameManager::Instance().SubscribePurchaseSuccessForUI([this] { SetGachaButton(); }));
}

void MainView::Construct(engine::Ref<engine::Component> mainUIControllerMono) { _mainUIControllerMono = mainUIControllerMono; }

void MainView::OnClick(const ElementRef<Button>& button, std::function<void()> action) {
    if (button) _clicks.push_back(button->OnClicked(std::move(action)));
}

void MainView::RegisterButtonCallbacks() {
    OnClick(_shopButton, [] { UIEvents::OnClickShopButton(); });
    OnClick(_albumButton, [] { UIEvents::OnClickSwitchAlbumView(); });
    OnClick(_optionButton, [] { UIEvents::OnClickOptionButton(); });
    OnClick(_briskloButton, [this] { OnClickBriskloButton(); });
    OnClick(_miniGameButton, [this] { OnMinigameButtonClicked(); });
    OnClick(_openProfileButton, [] { UIEvents::OnClickProfileButton(); });
    OnClick(_probabilityButton, [] { UIEvents::OnClickProbabilityButton(); });
    OnClick(_prevButton, [this] { OnClickPrevButton(); });
    OnClick(_nextButton, [this] { OnClickNextButton(); });
    _minGachaButton->RegisterButtonCallbacks();
    _maxGachaButton->RegisterButtonCallbacks();
    OnClick(_gachaButtons.At(GachaType::Coin), [this] { OnGachaButtonClicked(GachaType::Coin); });
    OnClick(_gachaButtons.At(GachaType::Ruby), [this] { OnGachaButtonClicked(GachaType::Ruby); });
    OnClick(_gachaButtons.At(GachaType::Heart), [this] { OnGachaButtonClicked(GachaType::Heart); });
}

// The null checks let a view be disposed whose elements were never set up.
void MainView::Dispose() {
    UIView::Dispose();
    _clicks.clear();
    if (_minGachaButton) _minGachaButton->Dispose();
    if (_maxGachaButton) _maxGachaButton->Dispose();
    if (_header) _header->Dispose();
    _pointerDown.End();
    _pointerUp.End();
    // The view is going away with its scene: nothing may call back into it.
    _subscriptions.clear();
}

// Before the first load there is nothing to pick from, so the first picture then comes from the
// loop that LoadImages starts.
void MainView::Show() {
    UIView::Show();
    SetAlbumInfo();
    if (_isLoaded) ChangeRandomBackground(true);
}

void MainView::Hide() { UIView::Hide(); }

// Leaves the labels and draw buttons untouched while GameManager is not ready or has no album;
// LoadImages calls it again once the managers are up.
void MainView::SetAlbumInfo() {
    if (!GameManager::IsInstanceAvailable() || !GameManager::Instance().IsInitialized) return;
    const auto album = GameManager::Instance().CurrentAlbum();
    if (!album) return;
    auto& data = DataManager::Instance();
    if (_nameLabel) _nameLabel->SetText(Local::GetLocalizedCSVString(album->Name));
    const auto* photos = data.GetAllPhotoDatas().Find(album->ID);
    const std::size_t total = photos ? photos->Size() : 0;
    // The count is the boost total for the album's option type, rounded to a whole number: a total
    // of 11.6 with 40 photos reads (12/40). Without a PhotoBoost it is 0.
    const double owned = data.PhotoBoost() ? data.PhotoBoost()->GetOptionTotalValue(album->OptionType) : 0.0;
    if (_boostCountLabel) {
        _boostCountLabel->SetText("(" + std::to_string(static_cast<long long>(std::llround(owned))) + "/" +
                                  std::to_string(total) + ")");
    }
    SetGachaButton();
}

void MainView::SetGachaButton() {
    _minGachaButton->SetButton(false);
    _maxGachaButton->SetButton(true);
}

// Empties the lists before filling them, so a repeated call adds no duplicates. An album left with
// an empty list is treated by ChangeRandomBackground like a missing one. Both managers are used
// unchecked and must be ready.
void MainView::ExecuteLoadImages() {
    std::vector<std::int32_t> albums;
    for (const auto& entry : _spritesByAlbumIndex) albums.push_back(entry.first);
    for (std::int32_t albumId : albums) _spritesByAlbumIndex.At(albumId).clear();
    auto& data = DataManager::Instance();
    const bool useDefault = GameManager::Instance().IsDefaultBackground();
    const Core::PhotoBoost* boost = data.PhotoBoost();
    for (const auto& [albumId, photos] : data.GetAllPhotoDatas()) {
        for (const auto& [id, photo] : photos) {
            // With the default background on, photos of the Default collection method count
            // whatever their level; otherwise a photo needs a boost level other than 0, and
            // without a PhotoBoost none qualifies.
            const bool take = useDefault ? photo->CollectionMethod == CollectionMethod::Default
                                         : (boost && boost->GetLevel(id) != 0);
            if (!take) continue;
            if (!_spritesByAlbumIndex.Contains(albumId)) _spritesByAlbumIndex.Set(albumId, {});
            // A handle only: the picture is decoded when it becomes the background.
            _spritesByAlbumIndex.At(albumId).push_back(
                {photo->ImagePath, Screens::ImageTexture(photo->ImagePath), PhotoFrameLevel(*photo)});
        }
    }
}

// Key and data are ignored: a draw of any gacha rebuilds every album's list. The picture on screen
// stays until the loop next picks one.
void MainView::OnReloadBackground(const std::string&, const std::any&) {
    ExecuteLoadImages();
    SetAlbumInfo();
}

// Resets all tabs before marking one, so the earlier selection need not be known. Icons work the
// other way round: all get the unselected class and the chosen one loses it.
void MainView::OnGachaButtonClicked(GachaType gachaType) {
    const std::string selected = StyleClass::Button::Get(Modifier::Selected);
    for (const auto& [type, tab] : _gachaButtons) {
        if (tab) tab->RemoveClass(selected);
        if (auto* icon = _gachaIcons.Find(type); icon && *icon) (*icon)->AddClass(UNSELECTED_ICON_CLASS);
    }
    if (auto* tab = _gachaButtons.Find(gachaType); tab && *tab) (*tab)->AddClass(selected);
    if (auto* icon = _gachaIcons.Find(gachaType); icon && *icon) (*icon)->RemoveClass(UNSELECTED_ICON_CLASS);
    // SetButton is passed no gacha type, so the choice goes into GameManager before the draw
    // buttons are refreshed.
    GameManager::Instance().SetCurrentGachaType(gachaType);
    SetGachaButton();
}

// The tutorial is marked as played only if it was not yet, but the selection event is raised on
// each click. The pointer can be missing, since LoadImages creates it only for an unplayed
// tutorial.
void MainView::OnMinigameButtonClicked() {
    auto& game = GameManager::Instance();
    if (!game.IsMinigameButtonTutorialPlayed()) {
        game.PlayMinigameButtonTutorial();
        if (_minigameButtonTutorialAniLoop) _minigameButtonTutorialAniLoop->Hide();
    }
    UIEvents::OnClickMiniGameSelectButton();
}

// The album must change first, as the background and the album line are both drawn from
// GameManager's CurrentAlbum.
void MainView::OnClickPrevButton() {
    GameManager::Instance().PrevAlbum();
    ChangeRandomBackground(true);
    SetAlbumInfo();
    Core::CoroutineHandler::Run(PARVELL_ROUTINE(this, BackgroundEffectCoroutine), true, _mainUIControllerMono,
                                engine::MakeRef(this));
}

void MainView::OnClickNextButton() {
    GameManager::Instance().NextAlbum();
    ChangeRandomBackground(true);
    SetAlbumInfo();
    Core::CoroutineHandler::Run(PARVELL_ROUTINE(this, BackgroundEffectCoroutine), true, _mainUIControllerMono,
                                engine::MakeRef(this));
}

void MainView::OnClickBriskloButton() {
    WebPages::OpenStorePage();
}

void MainView::OnPointerDown(engine::Vec2 position) { _touchStart = position; }

// Only the horizontal distance counts, and it must exceed 80: a move from x 300 to 220 does
// nothing, one to 219 opens the next album. A move to the right goes back.
void MainView::OnPointerUp(engine::Vec2 position) {
    const float dx = position.x - _touchStart.x;
    if (std::fabs(dx) <= SWIPE_THRESHOLD) return;
    if (dx > 0) OnClickPrevButton();
    else OnClickNextButton();
}

// With true it picks at once and remembers the picture in _nextTexture; with false, the loop's
// call, it uses up the remembered one before choosing freely. If a page turn comes 2 seconds into
// the loop's 3-second wait, the tick 1 second later repeats its picture and the tick after that
// may replace it, so it stays at least 3 seconds.
void MainView::ChangeRandomBackground(bool isChangeAlbum) {
    if (!GameManager::IsInstanceAvailable()) return;
    const auto album = GameManager::Instance().CurrentAlbum();
    const auto* list = album ? _spritesByAlbumIndex.Find(album->ID) : nullptr;
    // An album without pictures keeps the picture that is shown.
    if (!list || list->empty()) {
        // Drops the pick remembered from the previous album; otherwise the loop would show it here
        // once a draw gives this album pictures.
        if (isChangeAlbum) _nextTexture.reset();
        return;
    }
    const int n = static_cast<int>(list->size());
    const int index = n < 2 ? 0 : engine::Random::Range(0, n);
    Picture picture;
    if (isChangeAlbum) {
        picture = (*list)[static_cast<std::size_t>(index)];
        _nextTexture = picture;
    } else {
        picture = _nextTexture ? *_nextTexture : (*list)[static_cast<std::size_t>(index)];
        _nextTexture.reset();
    }
    SetPicture(picture);
}

void MainView::SetPicture(const Picture& picture) {
    _currentPicture = picture;
    if (!_backgroundImagePanel) return;
    auto image = engine::ui::BackgroundImage::FromPath(picture.path);
    image.texture = picture.texture;
    _backgroundImagePanel->Style().SetBackgroundImage(std::move(image));
    // Frame 0 matches none of the three levels, so a frameless picture takes off the frame of the
    // one before it.
    for (int level = 1; level <= 3; ++level) _backgroundImagePanel->EnableClass(FrameClass(level), level == picture.frame);
}

std::string MainView::FrameClass(int frame) { return frame > 0 ? "photo-frame-" + std::to_string(frame) : std::string(); }

// Gives the open part of the picture as fractions of its box. With a box of 400 by 800 at 0,0, an
// album line ending at y 100, a sheet starting at y 600 and a menu starting at x 320, the aim is
// {0, 0.125, 0.8, 0.625}.
void MainView::UpdatePictureAim() {
    if (!_backgroundImagePanel) return;
    const engine::Rect box = _backgroundImagePanel->WorldBound();
    // Without a size there is nothing to aim at, and the divisions below would be by zero.
    if (box.w <= 0 || box.h <= 0) return;
    // The boxes over the picture, found from what they hold.
    const auto holder = [](engine::ui::Element* e, std::string_view cls) -> engine::ui::Element* {
        for (; e; e = e->Parent())
            if (e->HasClass(cls)) return e;
        return nullptr;
    };
    // Starts from the whole picture and only shrinks, so a box that is not found leaves its side
    // at the picture's edge.
    float top = box.y, bottom = box.y + box.h, right = box.x + box.w;
    if (auto* line = holder(_nameLabel.Get(), "album-line")) top = std::max(top, line->WorldBound().y + line->WorldBound().h);
    if (auto* sheet = holder(_maxGachaButton ? _maxGachaButton->Element().Get() : nullptr, "gacha-panel"))
        bottom = std::min(bottom, sheet->WorldBound().y);
    if (auto* menu = holder(_shopButton.Get(), "side-menu")) right = std::min(right, menu->WorldBound().x);
    // A sliver left open is no place for a face: then the whole picture counts.
    if (bottom - top < box.h / 4 || right - box.x < box.w / 2) {
        _backgroundImagePanel->SetPictureAim({0, 0, 1, 1});
        return;
    }
    _backgroundImagePanel->SetPictureAim({0, (top - box.y) / box.h, (right - box.x) / box.w, (bottom - top) / box.h});
}

engine::Routine MainView::LoadImages() {
    while (!ManagersReady()) co_yield Core::CoroutineHandler::ForSeconds(0.1f);
    // The pointer on the mini-game button shows until that tutorial has been played.
    if (!GameManager::Instance().IsMinigameButtonTutorialPlayed() && _minigameButtonTutorial)
        _minigameButtonTutorialAniLoop = std::make_unique<TutorialAniLoop>(_minigameButtonTutorial, true);
    SetAlbumInfo();
    ExecuteLoadImages();
    // Set only after the lists are filled: from here on Show picks a picture itself.
    _isLoaded = true;
    Core::CoroutineHandler::Run(PARVELL_ROUTINE(this, ChangeBackgroundCoroutine), true, _mainUIControllerMono,
                                engine::MakeRef(this));
}

// Has no end of its own. The managers are tested on each turn, and while they are not ready it
// looks again every 0.1 seconds.
engine::Routine MainView::ChangeBackgroundCoroutine() {
    for (;;) {
        if (ManagersReady()) {
            ChangeRandomBackground(false);
            co_yield Core::CoroutineHandler::ForSeconds(3.0f);
        } else {
            co_yield Core::CoroutineHandler::ForSeconds(0.1f);
        }
    }
}

// Holds the effect class for 0.1 seconds after a page turn; it has to come off again so that the
// next turn can add it anew.
engine::Routine MainView::BackgroundEffectCoroutine() {
    if (_backgroundEffect) _backgroundEffect->AddClass(BACKGROUND_EFFECT_CLASS);
    co_yield Core::CoroutineHandler::ForSeconds(0.1f);
    if (_backgroundEffect) _backgroundEffect->RemoveClass(BACKGROUND_EFFECT_CLASS);
}

}  // namespace Parvell::UI
