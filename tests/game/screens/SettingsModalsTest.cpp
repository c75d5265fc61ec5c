// The option and profile modals and the web page settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/backend/App.h"

#include "ModalScreenFixture.h"
#include "engine/core/Application.h"
#include "game/data/sound/SoundManager.h"
#include "game/screens/components/WebPages.h"
#include "game/screens/modal/OptionModal.h"
#include "game/screens/modal/ProfileModal.h"
#include "support/LogCheck.h"

namespace screens_test {
namespace {

using Parvell::Manager::SoundManager;
using Parvell::UI::OptionModal;
using Parvell::UI::SwitchButton;
using Parvell::UI::WebPages;

// Builds the option modal in a started game. Open only shows it, so a test can change settings
// beforehand and check what the switches make of them.
class OptionModalTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        StartGame();
        ListenUI();
        modal = &CreateModal<OptionModal>("optionModal");
        top = modal->Root().Get();
    }
    void Open() {
        modal->Show();
        panel.UpdateLayout();
    }
    // Reads a switch by the style classes of its two parts, the track and the knob. It counts as
    // on only when both carry their "on" class.
    static bool ShowsOn(const Element& switchButton) {
        auto track = switchButton.Q("switchBackground");
        auto knob = switchButton.Q("switchButton");
        const bool on = track->HasClass(SwitchButton::BACKGROUND_ON) && knob->HasClass(SwitchButton::KNOB_ON);
        const bool off = track->HasClass(SwitchButton::BACKGROUND_OFF) && knob->HasClass(SwitchButton::KNOB_OFF);
        // If the track says on and the knob off, both values are false and this fails. An EXPECT
        // is used because an ASSERT cannot return from a function that gives a value.
        EXPECT_NE(on, off) << "exactly one look of each pair";
        return on;
    }

    OptionModal* modal = nullptr;
    Element* top = nullptr;
};

TEST_F(OptionModalTest, SwitchesShowTheLiveSettingsOnEveryShow) {
    // Both settings are the reverse of their switches: a muted BGM shows as off, and so does the
    // random photo switch when the default background is chosen.
    SoundManager::Instance().SetBgmMute(true);
    Game().SetIsDefaultBackground(true);
    Open();
    EXPECT_FALSE(ShowsOn(*top->Q("bgmSwitchButton")));
    EXPECT_TRUE(ShowsOn(*top->Q("sfxSwitchButton")));
    EXPECT_FALSE(ShowsOn(*top->Q("randomPhotoSwitchButton")));
    EXPECT_EQ(TextOf(*top, "title"), "SETTINGS");
    // The fixture has no text for this key, so the button shows the key itself.
    EXPECT_EQ(top->Q<Button>("uidButton")->Text(), "COPY_ACCOUNT_UID");

    modal->Hide();
    // Changed while the modal is hidden, so the second Show must read the settings again and not
    // keep its earlier look.
    SoundManager::Instance().SetBgmMute(false);
    Game().SetIsDefaultBackground(false);
    Open();
    EXPECT_TRUE(ShowsOn(*top->Q("bgmSwitchButton")));
    EXPECT_TRUE(ShowsOn(*top->Q("randomPhotoSwitchButton")));
}

TEST_F(OptionModalTest, AClickFlipsTheLookThenTheStoredSetting) {
    // BGM starts off and SFX on, so the two clicks below cover a flip in each direction.
    SoundManager::Instance().SetBgmMute(true);
    Open();
    Click(*top, "bgmSwitchButton");
    EXPECT_TRUE(ShowsOn(*top->Q("bgmSwitchButton")));
    EXPECT_FALSE(SoundManager::Instance().IsBgmMute());
    // The default of -1 tells a setting that was never stored from a stored 0.
    EXPECT_EQ(engine::Settings::GetInt("BGM_MUTE", -1), 0);

    Click(*top, "sfxSwitchButton");
    EXPECT_FALSE(ShowsOn(*top->Q("sfxSwitchButton")));
    EXPECT_EQ(engine::Settings::GetInt("SFX_MUTE", -1), 1);
}

TEST_F(OptionModalTest, TheRandomPhotoSwitchStoresTheBackgroundChoiceAndAsksForAReload) {
    Listen("Gacha-10001");
    Open();
    Click(*top, "randomPhotoSwitchButton");  // on -> off: the albums' default photos
    EXPECT_TRUE(Game().IsDefaultBackground());
    EXPECT_EQ(engine::Settings::GetInt("IsDefaultBackground", -1), 1);
    // Asserted, since the next line reads the first entry. Each flip sends one notice, so the
    // second click brings the count to 2.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, "Gacha-10001");
    Click(*top, "randomPhotoSwitchButton");
    EXPECT_FALSE(Game().IsDefaultBackground());
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(OptionModalTest, TheAccountIdIsCopiedAndTheStorePageOpens) {
    Open();
    Click(*top, "uidButton");
    EXPECT_EQ(engine::Application::GetClipboard(), "uid-rules");
    EXPECT_EQ(toasts, std::vector<std::string>{"UID_COPIED"});

    // No recommended page is set: the button says so instead of opening nothing.
    toasts.clear();
    // The last opened address is kept outside the modal, so the test compares it with its value
    // before the click and does not expect it to be empty.
    const std::string before = engine::Application::LastOpenedURL();
    Click(*top, "briskloButton");
    EXPECT_EQ(engine::Application::LastOpenedURL(), before);
    EXPECT_EQ(toasts, std::vector<std::string>{WebPages::STORE_PAGE_UNSET_TEXT});
    // Set while the modal is already open; the next click must pick it up without another Show.
    engine::Settings::SetString(WebPages::STORE_PAGE_URL_KEY, "https://store.example/lumaro");
    Click(*top, "briskloButton");
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://store.example/lumaro");
}

// A desktop without a browser: the stand-in opener first on PATH finds nothing to open the page
// with, and the player is told so in a toast rather than left looking at nothing.
TEST_F(OptionModalTest, APageNoBrowserTakesIsToldInAToast) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path bin = std::filesystem::temp_directory_path() / ("lumaro-no-browser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before anything runs it.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
    ::chmod((bin / "xdg-open").c_str(), 0700);
    // Copied into a string because the variable is about to be overwritten. The check is needed
    // since getenv gives null for an unset variable, and a string cannot be built from null.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    testsupport::ExpectLog expectNotOpened(engine::LogLevel::Warning,
                                           "Application: no browser opened https://store.example/lumaro: xdg-open exited with status 3", 1);
    engine::Application::SetOpensLinks(true);
    engine::Settings::SetString(WebPages::STORE_PAGE_URL_KEY, "https://store.example/lumaro");
    Open();
    toasts.clear();
    Click(*top, "briskloButton");
    // The address is recorded even though the opener fails.
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://store.example/lumaro");
    // The opener runs in a process of its own; its answer comes on a later frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Each turn runs one frame, so the game can notice that the opener has ended, then yields the
    // processor. The deadline keeps a lost answer from hanging the test; the check after the loop
    // then fails on the empty list.
    while (toasts.empty() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::yield();
    }
    EXPECT_EQ(toasts, std::vector<std::string>{WebPages::PAGE_NOT_OPENED_TEXT});
    ::setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(bin);
}

// Runs without the screen fixture, so it makes its own engine and log capture.
TEST(WebPagesTest, OnlyWebAddressesFromTheSettingsReachTheBrowser) {
    engine::Engine eng{engine::EngineOptions{}};
    engine::Log::Capture log;
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "[WebPages] setting \"GachaRatePageUrl\" is not a web address");
    testsupport::ExpectLog expectStoreRefused(engine::LogLevel::Warning, "[WebPages] setting \"StorePageUrl\" is not a web address", 4);
    const std::pair<const char*, bool> cases[] = {{"https://a.example/x", true}, {"http://a.example", true},
                                                  {"https://", false},           {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false}, {"https://a.example/x y", false},
                                                  {"", false}};
    // The rates page falls back to the back end's own page in the player's language; the
    // recommended page has nothing to fall back to.
    engine::backend::App::SetServiceAddress("http://127.0.0.1:4321");
    // Language 1 gives the "ja" at the end of the expected rates address. The choice is set back
    // to 0 at the end of the test.
    engine::Localization::SetSelectedLanguage(1);
    for (const auto& [url, ok] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(WebPages::IsWebAddress(url), ok);
        engine::Settings::SetString(WebPages::GACHA_RATE_PAGE_URL_KEY, url);
        engine::Settings::SetString(WebPages::STORE_PAGE_URL_KEY, url);
        EXPECT_EQ(WebPages::GachaRatePageUrl(), ok ? std::string(url) : std::string("http://127.0.0.1:4321/rates/ja"));
        EXPECT_EQ(WebPages::StorePageUrl(), ok ? std::optional<std::string>(url) : std::nullopt);
    }
    EXPECT_TRUE(log.Contains("GachaRatePageUrl"));
    EXPECT_TRUE(log.Contains("StorePageUrl"));
    // Without a back end to serve it there is no rates page either.
    engine::backend::App::SetServiceAddress("");
    // The setting still holds a refused address, so only the back end could have supplied a page.
    EXPECT_EQ(WebPages::GachaRatePageUrl(), std::nullopt);
    engine::Localization::SetSelectedLanguage(0);
}

class ProfileModalTest : public ModalScreenFixture {};

TEST_F(ProfileModalTest, ShowsTheCurrentAlbumsCharacterWithItsStatisticsInOrder) {
    // Set before StartGame, so the game starts with these albums.
    albums = {{1001, "Character1"}, {1002, "Character2"}, {1003, "Character3"}};
    StartGame();
    engine::LocalizationTable csv("CSVLocalizationTable");
    csv.Set("1", "en", "Amy");
    csv.Set("2", "en", "Florist");
    engine::Localization::AddTable(std::move(csv));
    auto& modal = CreateModal<Parvell::UI::ProfileModal>("profileModal");
    modal.Show();
    EXPECT_EQ(TextOf(*modal.Root(), "nameLabel"), "Amy");
    // The test pattern joins seven arguments with bars, so two swapped statistics would show.
    // "Florist" in second place is the text of key 2; the rest are numbers from the character's
    // data.
    EXPECT_EQ(TextOf(*modal.Root(), "profileLabel"), "20|Florist|160|50|80|60|85");

    int closes = 0;
    listen(UIEvents::CloseAllModal, [&] { ++closes; });
    panel.UpdateLayout();
    Click(*modal.Root(), "closeButton");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace screens_test
