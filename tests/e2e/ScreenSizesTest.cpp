// Every scene, view and modal of the headless game at each screen size and in each language:
// each is opened through its real button (or the interface hub where it needs a precondition
// first), checked by the screen audit (ScreenAudit.h states the rules: texts inside their boxes,
// boxes on the screen and inside its safe area) and saved as a picture under the build folder's
// gallery/<language>-<size>/, so the looks can be judged by eye. The player carries the longest
// texts of the language (the album with the longest name, its photo with the longest texts) and
// balances at the 32-bit maximum, and one size has a notch and a home bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenAudit.h"
#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/UIView.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/controller/TitleSceneController.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/views/LoadingView.h"
#include "game/screens/views/MainView.h"
#include "game/screens/views/MiniGameView.h"
#include "game/screens/views/ModalView.h"
#include "game/screens/views/ToastView.h"
#include "support/WholeGameFixture.h"

namespace {

namespace fs = std::filesystem;
using Parvell::UI::UIModalType;
using Parvell::UI::UIView;
using Parvell::UI::Event::UIEvents;

struct ScreenCase {
    const char* language;   // "en", "ja", "ko": the device's locale and the tables' column
    int width, height;
    bool notch;              // a camera cut-out over the top and a home bar along the bottom
};

std::string CaseName(const ScreenCase& c) {
    return std::string(c.language) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) + (c.notch ? "_notch" : "");
}
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << CaseName(c); }

// Next to the test programs' folder: build/<preset>/gallery.
fs::path GalleryFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::temp_directory_path() / "lumaro-gallery";
    return exe.parent_path().parent_path() / "gallery";
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The language's longest texts, from the shipped data and tables.
struct DeepTexts {
    int album = 0;              // the album with the longest name
    int photo = 0;              // its gacha photo with the longest title and description (given to the player)
    int missionPhoto = 0;       // its mission photo (locked)
    std::string longestUiText;  // the longest interface text of the language that takes no arguments
};

DeepTexts LongestTexts(const fs::path& assets, const std::string& language) {
    const auto data = ReadJson(assets / "Localization/CSVLocalizationTable.json")["entries"];
    const auto ui = ReadJson(assets / "Localization/UILocalizationTable.json")["entries"];
    auto text = [&](const nlohmann::json& table, const std::string& key) {
        const auto it = table.find(key);
        return it != table.end() && it->contains(language) ? (*it)[language].get<std::string>() : std::string();
    };
    DeepTexts deep;
    std::size_t best = 0;
    for (const auto& file : fs::directory_iterator(assets / "Data/Album")) {
        const auto album = ReadJson(file.path());
        const std::size_t n = CodePoints(text(data, std::to_string(album["Name"].get<int>())));
        if (n > best) best = n, deep.album = album["ID"].get<int>();
    }
    best = 0;
    for (const auto& file : fs::directory_iterator(assets / "Data/Photo")) {
        const auto photo = ReadJson(file.path());
        if (photo["AlbumID"].get<int>() != deep.album) continue;
        const std::string method = photo["CollectionMethod"].get<std::string>();
        if (method == "Mission") deep.missionPhoto = photo["ID"].get<int>();
        if (method != "Gacha" && method != "Default") continue;
        const std::size_t n = CodePoints(text(data, std::to_string(photo["Title"].get<int>()))) +
                              CodePoints(text(data, std::to_string(photo["Desc"].get<int>())));
        if (n > best) best = n, deep.photo = photo["ID"].get<int>();
    }
    best = 0;
    for (const auto& [key, value] : ui.items()) {
        const std::string s = text(ui, key);
        if (s.find('{') == std::string::npos && CodePoints(s) > best) best = CodePoints(s), deep.longestUiText = s;
    }
    return deep;
}

class ScreenSizesTest : public testsupport::WholeGameFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        WholeGameFixture::SetUp();
        engine::Random::InitState(7);
        gallery = GalleryFolder() / CaseName(GetParam());
        fs::remove_all(gallery);
        fs::create_directories(gallery);
        engine::Localization::SetDeviceLocaleOverride(GetParam().language);
    }
    void TearDown() override {
        WholeGameFixture::TearDown();
        engine::Localization::SetDeviceLocaleOverride(std::nullopt);
    }

    // Long frames keep the run short: every picture is of a settled screen, so nothing here
    // needs the finer frame clock except the taps.
    static constexpr float kLongFrame = 0.1f;

    bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
        return WholeGameFixture::FramesUntil(*engine_, done, limit, kLongFrame);
    }
    void Frames(int n) { WholeGameFixture::Frames(*engine_, n, kLongFrame); }
    void Tap(const engine::ui::ElementRef<engine::ui::Element>& element) {
        ASSERT_TRUE(element);
        TapElement(*engine_, *element);
    }
    bool Opens(const UIView* modal) { return FramesUntil([&] { return ModalOpen(modal); }, 10); }
    bool Shows(const UIView* view) { return FramesUntil([&] { return Open(view); }, 10); }
    static bool Open(const UIView* view) { return view && UIView::IsElementActive(view->Root()); }
    static bool ModalOpen(const UIView* modal) { return Open(modal) && !modal->Root()->HasClass("modal-close-state"); }

    // A player who owns the longest photo and has the largest balances the record can carry.
    fs::path WritePlayer(const DeepTexts& deep) {
        auto player = ReadJson(kSource / "assets/Data/NewPlayer.json");
        player["photoList"].push_back(deep.photo);
        for (const char* goods : {"101", "102", "103"}) player["currency"][goods] = INT32_MAX;
        const fs::path path = dir / "player.json";
        std::ofstream(path) << player.dump(2);
        return path;
    }

    // Lets transitions settle (`settle` frames; the modals' take 0.2 s), audits what the last
    // frame drew and draws one more frame into the gallery.
    void Check(const std::string& screen, int settle = 3) {
        Frames(settle);
        Audit(screen);
        const fs::path picture = gallery / (screen + ".png");
        engine_->Run(1, picture.string());
        EXPECT_TRUE(fs::exists(picture)) << picture;
    }
    void Audit(const std::string& screen) {
        screenaudit::Options options;
        options.safeArea = engine::Screen::SafeArea();
        // The mini-game's scenery pieces scroll in from beyond the right edge and out at the
        // left, and its queue of cards runs on above the top edge, the next ones waiting there.
        options.bleeding = {"Scenery", "Cards"};
        // The mini-game's photo lies behind its play field by design: only its crop is judged.
        // The locked photo of the unlock modal shows dimmed under what unlocking it takes.
        options.playBackdrops = {"Background", "purchaseModal"};
        // One line per element and rule for the whole run, with the first screen it shows on
        // and how many like elements (same path) share it.
        for (const auto& p : screenaudit::AuditScreen(options)) {
            const std::string key = p.element + "|" + p.rule;
            auto it = std::find_if(problems.begin(), problems.end(), [&](const Reported& r) { return r.key == key; });
            if (it == problems.end()) problems.push_back({key, screen + ": " + p.element + ": " + p.detail, 1, screen});
            else if (it->firstScreen == screen) ++it->count;
        }
    }

    // The top bar runs on under the notch, and the gacha sheet (`sheet`) under the home bar,
    // each in its own colour: the document's safe area has their colours in its margins.
    void ExpectBarsRunIntoTheMargins(const engine::ui::Element& root, bool sheet) {
        using engine::ui::PropertyId;
        auto safe = root.Q("safeArea");
        auto header = root.Q("header");
        ASSERT_TRUE(safe && header);
        const auto& s = safe->Resolved();
        EXPECT_EQ(s.Float(PropertyId::BorderTopWidth) > 0, GetParam().notch);
        EXPECT_EQ(s.Col(PropertyId::BorderTopColor), header->Parent()->Resolved().BackgroundColor()) << "the top bar";
        if (!sheet) return;
        auto tabs = root.Q("coinButton");
        ASSERT_TRUE(tabs && tabs->Parent()->Parent()->HasClass("gacha-panel"));
        EXPECT_EQ(s.Float(PropertyId::BorderBottomWidth) > 0, GetParam().notch);
        EXPECT_EQ(s.Col(PropertyId::BorderBottomColor), tabs->Parent()->Parent()->Resolved().BackgroundColor()) << "the sheet";
    }

    struct Reported {
        std::string key, line;
        int count;
        std::string firstScreen;
    };
    fs::path gallery;
    std::vector<Reported> problems;
};

TEST_P(ScreenSizesTest, EveryScreenFitsItsSizeAndLanguage) {
    const ScreenCase& c = GetParam();
    const DeepTexts deep = LongestTexts(kSource / "assets", c.language);
    ASSERT_TRUE(deep.album && deep.photo && deep.missionPhoto);
    ASSERT_NO_FATAL_FAILURE(StartGame(c.width, c.height, WritePlayer(deep)));
    if (c.notch) {
        // A camera cut-out of 5% of the height at the top, a home bar of 2.5% at the bottom.
        const float top = 0.05f * c.height, bottom = 0.025f * c.height;
        engine::Screen::SetSafeArea({0, top, static_cast<float>(c.width), c.height - top - bottom});
    }
    engine::Settings::SetInt(Parvell::Manager::GameManager::ALBUM_SAVE_KEY, deep.album);

    // The age notice, then the title with its start panel and its version panel.
    engine::SceneManager::LoadScene(engine::SceneManager::SceneNames().front());
    Frames(2);
    Check("AgeNotice", 0);
    // Waits go by in quarter seconds: nothing shown in between is checked.
    constexpr float kWaitFrame = 0.25f;
    ASSERT_TRUE(WholeGameFixture::FramesUntil(
        *engine_, [] { return engine::SceneManager::ActiveSceneName() == "TitleScene"; }, 100, kWaitFrame));
    auto title = [] { return engine::SceneManager::FindObjectOfType<Parvell::Controller::TitleSceneController>(); };
    ASSERT_TRUE(testsupport::gamerun::FramesUntilAnswered(
        *engine_,
        [&] {
            auto t = title();
            return t && t->Values().enterablePanel && t->Values().enterablePanel->ActiveSelf();
        },
        1000, kWaitFrame));
    Check("TitleScene", 8);
    {
        const auto& values = title()->Values();
        values.enterablePanel->SetActive(false);
        values.versionCheckPanel->SetActive(true);
        Check("TitleVersionPanel", 0);
        values.versionCheckPanel->SetActive(false);
        values.enterablePanel->SetActive(true);
    }

    // The first touch lets the loading scene in, which loads the main scene.
    WholeGameFixture::Tap(*engine_, {c.width / 2.0f, c.height / 2.0f});
    ASSERT_TRUE(FramesUntil([] { return engine::SceneManager::ActiveSceneName() == "LoadingScene"; }, 100));
    Check("LoadingScene", 0);
    ASSERT_TRUE(testsupport::gamerun::FramesUntilAnswered(*engine_, [&] {
        if (engine::SceneManager::ActiveSceneName() != "MainScene") return false;
        controller = engine::SceneManager::FindObjectOfType<Parvell::UI::MainUIController>();
        return controller && controller->GetMainView() && controller->GetMainView()->IsLoaded();
    }, 3000, kLongFrame));
    Parvell::UI::MainView* view = controller->GetMainView();
    auto* ui = controller.Get();
    auto root = view->Root();
    auto button = [&](const char* name) { return root->Q<engine::ui::Button>(name); };
    Frames(10);
    ASSERT_TRUE(Open(view));
    Check("MainView");
    ExpectBarsRunIntoTheMargins(*root, true);

    // Every tab of the gacha panel.
    Tap(button("rubyButton"));
    EXPECT_TRUE(button("rubyButton")->HasClass("button-selected"));
    Check("MainViewRubyTab");
    Tap(button("heartButton"));
    Check("MainViewHeartTab");
    Tap(button("coinButton"));

    // Ten photos drawn: the result modal.
    Tap(view->MaxGachaButton()->Element());
    ASSERT_TRUE(FramesUntil([&] { return ModalOpen(ui->GetGachaResultModal()); }, 20));
    Check("GachaResultModal", 12);
    Tap(ui->GetGachaResultModal()->Root()->Q<engine::ui::Button>("checkButton"));
    ASSERT_TRUE(FramesUntil([&] { return !UIView::IsElementActive(ui->GetModalView()->Root()); }, 60));

    Tap(button("optionButton"));
    ASSERT_TRUE(Opens(ui->GetModal(UIModalType::Option)));
    Check("OptionModal");
    UIEvents::OnCloseAllModals();

    Tap(button("shopButton"));
    UIView* shop = ui->GetModal(UIModalType::Shop);
    ASSERT_TRUE(Opens(shop));
    Check("ShopModal");
    Tap(shop->Root()->Q<engine::ui::Button>("productTabButton"));
    EXPECT_TRUE(UIView::IsElementActive(shop->Root()->Q("productPanel")));
    Check("ShopModalProducts");
    // A toast over the shop, with the language's longest interface text.
    UIEvents::OnShowToast(deep.longestUiText);
    EXPECT_TRUE(Shows(ui->GetToastView()));
    Check("Toast", 5);
    UIEvents::OnCloseAllModals();
    auto toastPanel = ui->GetToastView()->Root()->Q("toastPanel");
    ASSERT_TRUE(FramesUntil([&] { return toastPanel->Resolved().Opacity() == 0; }, 100));

    Tap(button("openProfileButton"));
    ASSERT_TRUE(Opens(ui->GetModal(UIModalType::Profile)));
    Check("ProfileModal");
    UIEvents::OnCloseAllModals();

    Tap(button("miniGameButton"));
    ASSERT_TRUE(Opens(ui->GetModal(UIModalType::MiniGameSelect)));
    Check("MiniGameSelectModal");
    UIEvents::OnCloseAllModals();

    // The result of a run with the largest rewards and a mission photo.
    UIEvents::OnOpenMiniGameResultModal(INT32_MAX, INT32_MAX, 999, deep.missionPhoto);
    ASSERT_TRUE(Opens(ui->GetModal(UIModalType::MiniGameResult)));
    Check("MiniGameResultModal");
    UIEvents::OnCloseAllModals();

    UIEvents::OnShowLoading();
    EXPECT_TRUE(Shows(ui->GetLoadingView()));
    Check("Loading");
    UIEvents::OnHideLoading();

    // The album, at the top of its list and at the bottom.
    Tap(button("albumButton"));
    UIView* album = ui->GetAlbumView();
    ASSERT_TRUE(Shows(album));
    Check("AlbumView");
    auto scroll = album->Root()->Q<engine::ui::ScrollView>("albumScroll");
    ASSERT_TRUE(scroll);
    scroll->SetScrollOffset(scroll->MaxScrollOffset());
    Check("AlbumViewBottom");
    scroll->SetScrollOffset(0);

    // The longest photo opens the picture modal; a locked mission photo the unlock modal.
    auto& game = Parvell::Manager::GameManager::Instance();
    game.SelectPhoto(deep.album, deep.photo, false);
    UIEvents::OnClickPictureButton();
    ASSERT_TRUE(Opens(ui->GetModal(UIModalType::Picture)));
    Check("PictureModal");
    auto fullScreen = ui->GetModal(UIModalType::Picture)->Root()->Q("fullScreenPanel");
    Tap(ui->GetModal(UIModalType::Picture)->Root()->Q("openFullScreenButton"));
    EXPECT_TRUE(UIView::IsElementActive(fullScreen));
    Check("PictureFullScreen");
    Tap(fullScreen->Q("closeFullScreenButton"));
    EXPECT_FALSE(UIView::IsElementActive(fullScreen));
    UIEvents::OnCloseAllModals();

    game.SelectPhoto(deep.album, deep.missionPhoto, false);
    UIEvents::OnOpenPurchaseModal();
    ASSERT_TRUE(Opens(ui->GetModal(UIModalType::Purchase)));
    Check("PurchaseModal");
    UIEvents::OnCloseAllModals();
    UIEvents::OnClickSwitchMainView();
    ASSERT_TRUE(Shows(view));

    // The mini-game, with its rules shown on the first run.
    UIEvents::OnSwitchMiniGameView();
    ASSERT_TRUE(FramesUntil([&] { return Open(ui->GetMiniGameView()); }, 30));
    auto rules = ui->GetMiniGameView()->Root()->Q("minigameTutorialModal");
    EXPECT_TRUE(UIView::IsElementActive(rules));
    Check("MiniGameTutorialModal");
    Tap(rules->Q<engine::ui::Button>("closeButton"));
    EXPECT_FALSE(UIView::IsElementActive(rules));
    Check("MiniGameView");
    ExpectBarsRunIntoTheMargins(*ui->GetMiniGameView()->Root(), false);

    std::string all;
    for (const auto& p : problems) all += "\n  " + p.line + (p.count > 1 ? " (and " + std::to_string(p.count - 1) + " more like it)" : "");
    EXPECT_TRUE(problems.empty()) << CaseName(c) << ": " << problems.size() << " problems (pictures in " << gallery.string()
                                  << "):" << all;
}

// The phone sizes from 9:16 to 9:20 (one with a notch), a 3:4 tablet and the window's first size.
std::vector<ScreenCase> Cases() {
    std::vector<ScreenCase> out;
    for (const char* language : {"en", "ja", "ko"}) {
        out.push_back({language, 540, 960, false});
        out.push_back({language, 1080, 1920, false});
        out.push_back({language, 1080, 2400, true});
        out.push_back({language, 1536, 2048, false});
        out.push_back({language, engine::kDefaultWindowWidth, engine::kDefaultWindowHeight, false});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return CaseName(info.param); });

}  // namespace
