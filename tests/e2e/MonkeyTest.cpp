// A seeded monkey plays the whole game, headless, against the built-in back end: from the title
// through the main scene it taps the buttons on screen and random points, drags, presses the
// back key and plays the mini-game (now skilfully, now at random), with adverts whose outcomes
// are scripted from the seed and a wall clock that runs a second a frame so advert cool-downs
// and the day pass. It fails on an error line it does not expect, a negative balance, an owned
// photo that goes, or a server record that differs from the game's state once the saves land.
//
// LUMARO_MONKEY_SEEDS="1-200" (or "3,17,42") plays other seeds; LUMARO_MONKEY_FRAMES sets the
// length of each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ads/MediationAdNetwork.h"
#include "engine/ads/VideoAdNetwork.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIDocument.h"
#include "engine/widget/Canvas.h"
#include "framework/ui/UIView.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/PhotoBoost.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushManager.h"
#include "game/minigame/HorseRushPanel.h"
#include "game/online/AuthManager.h"
#include "support/LogCheck.h"
#include "support/WholeGameFixture.h"

namespace {

using Parvell::Manager::CurrencyManager;
using Parvell::Manager::DataManager;
using Parvell::UI::UIView;

std::vector<std::uint32_t> MonkeySeeds() {
    std::vector<std::uint32_t> seeds;
    if (const char* env = std::getenv("LUMARO_MONKEY_SEEDS")) {
        std::stringstream list(env);
        std::string item;
        while (std::getline(list, item, ',')) {
            const auto dash = item.find('-');
            const unsigned long first = std::stoul(item.substr(0, dash));
            const unsigned long last = dash == std::string::npos ? first : std::stoul(item.substr(dash + 1));
            for (unsigned long s = first; s <= last; ++s) seeds.push_back(static_cast<std::uint32_t>(s));
        }
    }
    // Picked from a run of 100: between them many draws and adverts of every outcome, the shop,
    // the album page, photos unlocked for rubies, and paid mini-game runs with a fever.
    if (seeds.empty()) seeds = {9, 28, 31, 54, 80};
    return seeds;
}

int MonkeyFrames() {
    const char* env = std::getenv("LUMARO_MONKEY_FRAMES");
    return env ? std::max(1, std::atoi(env)) : 4000;
}

// The progress the game holds and the record the server answered with.
struct Progress {
    std::set<std::int32_t> photos;
    std::array<std::int64_t, 3> balances{};
    std::int64_t playCount = 0, maxScore = 0, maxFever = 0;
    bool operator==(const Progress&) const = default;
};

std::string Describe(const Progress& p) {
    std::ostringstream out;
    out << p.photos.size() << " photos, balances " << p.balances[0] << "/" << p.balances[1] << "/" << p.balances[2]
        << ", runs " << p.playCount << ", best " << p.maxScore << ", fever " << p.maxFever;
    return out.str();
}

class MonkeyTest : public testsupport::WholeGameFixture, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    static constexpr std::int64_t kStartMs = 1'717'282'800'000;  // 2024-06-01 23:00 UTC: midnight comes
    // Frames drawn with no renderer are quick; the sign-in on the back end's threads is not.
    static constexpr int kStartLimit = 300000;

    void SetUp() override {
        WholeGameFixture::SetUp();
        seed = GetParam();
        rng.seed(seed);
        engine::Random::InitState(static_cast<int>(seed));
        engine::Clock::SetLocalOffsetMinutes(0);
        engine::Clock::SetSource([this] { return nowMs.load(); });
        ScriptAdverts();
    }
    void TearDown() override {
        WholeGameFixture::TearDown();
        engine::ads::VideoAdNetwork::Get().Reset();
        engine::ads::MediationAdNetwork::Get().Reset();
        engine::Clock::SetSource(nullptr);
        engine::Clock::ResetLocalOffset();
    }

    // Both networks answer at once, without the full-screen stand-in: some loads stay empty,
    // some views fail, are skipped or left unfinished, as the seed has it.
    void ScriptAdverts() {
        engine::ads::VideoAdConfig video;
        video.overlay = false;
        video.initLatency = 0.2f;
        video.loadLatency = 0.3f;
        video.fillRate = 0.8f;
        video.showFailRate = 0.1f;
        video.seed = seed;
        auto& network = engine::ads::VideoAdNetwork::Get();
        network.Reset(video);
        for (int i = 0; i < 40; ++i) {
            switch (Pick(5)) {
                case 0: network.ScriptShow(engine::ads::VideoShowOutcome::Skipped()); break;
                case 1: network.ScriptShow(engine::ads::VideoShowOutcome::Fail(engine::ads::VideoShowError::InternalError, "monkey")); break;
                case 2: network.ScriptShow(engine::ads::VideoShowOutcome::Neither()); break;
                default: network.ScriptShow(engine::ads::VideoShowOutcome::Completed()); break;
            }
        }
        engine::ads::MediationAdConfig mediation;
        mediation.overlay = false;
        mediation.initLatency = 0.2f;
        mediation.loadLatency = 0.3f;
        mediation.fillRate = 0.6f;
        mediation.seed = seed + 1;
        auto& other = engine::ads::MediationAdNetwork::Get();
        other.Reset(mediation);
        for (int i = 0; i < 40; ++i) {
            other.ScriptShow(Pick(4) == 0 ? engine::ads::MediationShowOutcome::NotCompleted()
                                          : engine::ads::MediationShowOutcome::Completed());
        }
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    // One frame of fixed length; the wall clock runs a second a frame.
    void Step() {
        nowMs += 1000;
        engine_->Step(kFrame);
        std::this_thread::yield();
        ++frame;
        CheckInvariants();
    }
    void Steps(int count) {
        for (int i = 0; i < count && !HasFatalFailure(); ++i) Step();
    }
    void TapAt(engine::Vec2 p) {
        engine::Input::InjectPointerDown(p.x, p.y);
        Step();
        engine::Input::InjectPointerUp(p.x, p.y);
        Step();
    }
    void DragFrom(engine::Vec2 from, engine::Vec2 to) {
        engine::Input::InjectPointerDown(from.x, from.y);
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine::Input::InjectPointerMove(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            Step();
        }
        engine::Input::InjectPointerUp(to.x, to.y);
        Step();
    }
    void PressKey(engine::KeyCode key) {
        engine::Input::InjectKeyDown(key);
        Step();
        engine::Input::InjectKeyUp(key);
        Step();
    }

    // Elements of the interface that take a click and that a tap at their centre would reach;
    // mostly those of an open modal, so the monkey goes deeper than its first screen.
    std::vector<engine::ui::Element*> TappableElements() {
        std::vector<engine::ui::Element*> out;
        if (auto ui = engine::SceneManager::FindObjectOfType<Parvell::UI::MainUIController>(); ui && Pick(5) != 0) {
            for (int type = 0; type <= static_cast<int>(Parvell::UI::UIModalType::GachaResult); ++type) {
                const UIView* modal = ui->GetModal(static_cast<Parvell::UI::UIModalType>(type));
                if (modal && UIView::IsElementActive(modal->Root().Get())) Collect(*modal->Root(), out);
            }
            if (!out.empty()) return out;
        }
        for (const auto& document : engine::SceneManager::FindObjectsOfType<engine::ui::UIDocument>()) {
            const auto root = document->RootElement();
            if (root) Collect(*root, out);
        }
        return out;
    }
    static void Collect(engine::ui::Element& element, std::vector<engine::ui::Element*>& out) {
        if (!UIView::IsElementActive(&element)) return;
        const bool clickable = dynamic_cast<engine::ui::Button*>(&element) ||
                               element.HasHandlers(engine::ui::EventType::Click) ||
                               element.HasHandlers(engine::ui::EventType::PointerDown);
        const engine::Rect bound = element.WorldBound();
        if (clickable && element.EnabledInHierarchy() && bound.w > 1 && bound.h > 1 && element.GetPanel()) {
            const engine::ui::Element* hit = element.GetPanel()->Pick({bound.x + bound.w / 2, bound.y + bound.h / 2});
            for (; hit; hit = hit->Parent())
                if (hit == &element) {
                    out.push_back(&element);
                    break;
                }
        }
        for (std::size_t i = 0; i < element.ChildCount(); ++i) Collect(*element.RawChild(i), out);
    }

    static engine::Vec2 HalfPoint(bool left, float height) {
        return {static_cast<float>(engine::Screen::Width()) * (left ? 0.25f : 0.75f),
                static_cast<float>(engine::Screen::Height()) * height};
    }
    // The rules panel, a modal or a toast may lie over the touch areas.
    static bool HalvesCovered(const HorseRushPanel& panel) {
        for (bool left : {true, false}) {
            if (engine::widget::Canvas::ButtonAt(HalfPoint(left, 0.6f)) !=
                (left ? panel.GetParts().leftButton : panel.GetParts().rightButton))
                return true;
            const auto layer = engine::Engine::Current().PointerLayerAt(HalfPoint(left, 0.6f));
            if (layer && dynamic_cast<engine::ui::UIDocument*>(layer.Get())) return true;
        }
        return false;
    }
    engine::Ref<HorseRushPanel> RunningPanel() const {
        if (!HorseRushManager::IsInstanceAvailable()) return {};
        auto panel = HorseRushManager::Instance().GetHorseRushPanel();
        return panel && panel->GetGameObject().ActiveInHierarchy() && !panel->IsGameOver() ? panel : engine::Ref<HorseRushPanel>();
    }

    // One thing the monkey does: a few frames long.
    void Act() {
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        auto panel = RunningPanel();
        if (panel && !inRun) skilled = Pick(3) != 0;  // a new run: two in three are played well
        inRun = static_cast<bool>(panel);
        if (panel) maxFeverLevel = std::max(maxFeverLevel, panel->FeverLevel());
        if (panel && !HalvesCovered(*panel) && Pick(1000) < (skilled ? 997 : 850)) {
            // The mini-game: the two halves below the header, skilfully or at random.
            const auto front = panel->FrontCard();
            bool left = Pick(2) == 0;
            if (skilled && front && Pick(100) != 0) left = front->IsFever() || front->IsLeftCarrot();
            if (Pick(20) == 0) {
                PressKey(left ? engine::KeyCode::Left : engine::KeyCode::Right);
            } else {
                TapAt(HalfPoint(left, Uniform(0.45f, 0.8f)));
            }
            if (!skilled) {
                Steps(Pick(4));
                return;
            }
            // A good player waits for the queue to settle (touches during a move are refused).
            for (int i = 0; i < 8 && panel && panel->IsAnimationPlaying() && !panel->IsFever(); ++i) Step();
            return;
        }
        const int roll = Pick(100);
        if (roll < 60) {
            const auto targets = TappableElements();
            if (!targets.empty()) {
                // Buttons tapped less often so far are likelier, so deep screens get their turn.
                std::vector<double> weights;
                for (const auto* t : targets) {
                    const auto it = tapped.find(t->Name());
                    weights.push_back(1.0 / (1 + (it == tapped.end() ? 0 : it->second)));
                }
                const engine::ui::Element& target = *targets[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng)];
                const engine::Vec2 at = CentreOf(target);
                ++tapped[target.Name()];
                TapAt(at);
            } else {
                TapAt({Uniform(0, w), Uniform(0, h)});
            }
        } else if (roll < 75) {
            TapAt({Uniform(0, w), Uniform(0, h)});
        } else if (roll < 85) {
            // A swipe across (album browsing) or along (scrolling the album page).
            if (Pick(2) == 0) {
                const float y = Uniform(h * 0.2f, h * 0.8f);
                const bool toLeft = Pick(2) == 0;
                DragFrom({toLeft ? w * 0.85f : w * 0.15f, y}, {toLeft ? w * 0.15f : w * 0.85f, y + Uniform(-20, 20)});
            } else {
                const float x = Uniform(w * 0.2f, w * 0.8f);
                const bool up = Pick(2) == 0;
                DragFrom({x, up ? h * 0.8f : h * 0.3f}, {x + Uniform(-10, 10), up ? h * 0.3f : h * 0.8f});
            }
        } else if (roll < 93) {
            PressKey(engine::KeyCode::Escape);
        } else {
            Steps(30 + Pick(120));  // watching: result cards turn, adverts finish, grants land
        }
        Steps(Pick(8));
    }

    // --- what must hold on every frame ------------------------------------------------------

    static Progress Local() {
        Progress p;
        for (std::int32_t id : DataManager::Instance().PhotoBoost()->GetOwnedPhotoList()) p.photos.insert(id);
        for (int i = 0; i < 3; ++i) p.balances[i] = CurrencyManager::Instance().GetGoods(101 + i);
        const auto& horseRush = HorseRushManager::Instance();
        p.playCount = horseRush.PlayCount();
        p.maxScore = horseRush.MaxScore();
        p.maxFever = horseRush.MaxFever();
        return p;
    }
    static std::optional<Progress> Server() {
        const auto& me = AuthManager::Instance().Me();
        if (!me || !me->User || !me->User->PhotoList) return std::nullopt;
        Progress p;
        p.photos.insert(me->User->PhotoList->begin(), me->User->PhotoList->end());
        for (int i = 0; i < 3; ++i) {
            const auto it = me->User->Currency->find(std::to_string(101 + i));
            p.balances[i] = it == me->User->Currency->end() ? -1 : it->second;
        }
        p.playCount = me->User->GamePlayCount;
        p.maxScore = me->User->MaxScore;
        p.maxFever = me->User->MaxFever;
        return p;
    }
    static bool InPlay() {
        return CurrencyManager::IsInstanceAvailable() && CurrencyManager::Instance().IsInitialized &&
               HorseRushManager::IsInstanceAvailable() && HorseRushManager::Instance().IsInitialized &&
               DataManager::IsInstanceAvailable() && DataManager::Instance().PhotoBoost() &&
               DataManager::Instance().PhotoBoost()->IsBuilt();
    }

    void CheckInvariants() {
        if (!InPlay()) return;
        const Progress now = Local();
        for (int i = 0; i < 3; ++i) {
            ASSERT_GE(now.balances[i], 0) << "goods " << 101 + i << " went negative at frame " << frame;
        }
        for (std::int32_t id : owned) ASSERT_TRUE(now.photos.count(id)) << "photo " << id << " was lost at frame " << frame;
        ASSERT_GE(now.playCount, last.playCount) << "frame " << frame;
        owned = now.photos;
        last = now;
    }

    std::uint32_t seed = 0;
    std::mt19937 rng;
    std::atomic<std::int64_t> nowMs{kStartMs};
    int frame = 0;
    bool skilled = false, inRun = false;
    int maxFeverLevel = 0;
    std::set<std::int32_t> owned;
    Progress last;
    // What the run saw, printed at its end.
    std::map<std::string, int> tapped;
    std::map<std::string, int> toasts;
    int gachaResults = 0, miniGameResults = 0, bestStreak = 0;
};

TEST_P(MonkeyTest, PlaysWithoutLosingProgress) {
    // The simulated advert network finds no advert at random (its fill rate).
    testsupport::ExpectLog expectNoFill(engine::LogLevel::Error, "Reward video ad load failed: code 3: No fill", testsupport::ExpectLog::AnyCount{});
    engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(StartGame(270, 480, kSource / "assets/Data/NewPlayer.json", engine::RenderMode::Null));
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel(kStartLimit));

    using Parvell::UI::Event::UIEvents;
    listen(UIEvents::ShowToast, [this](const std::string& text) { ++toasts[text]; });
    listen(UIEvents::OpenGachaResultModal, [this](const UIEvents::PhotoList&) { ++gachaResults; });
    listen(UIEvents::OpenMiniGameResultModal, [this](std::int64_t, std::int64_t, std::int32_t fever, std::int32_t) {
        ++miniGameResults;
        bestStreak = std::max(bestStreak, fever);
    });

    // The start panel is tapped and the main view loads; from then on the game is the monkey's.
    // (Starting from a settled main view keeps a seed's run the same whenever the back end
    // answers the sign-in.)
    ASSERT_NO_FATAL_FAILURE(EnterMainView({135, 350}, kFrame, kStartLimit));
    const int frames = MonkeyFrames();
    while (frame < frames && !HasFatalFailure()) Act();
    ASSERT_FALSE(HasFatalFailure()) << "seed " << seed;
    ASSERT_TRUE(InPlay()) << "seed " << seed << ": the main scene was never reached";

    // Hands off: out of the mini-game (its clocks stop), then the saves land and the server's
    // record is the game's state.
    for (int i = 0; i < 3; ++i) PressKey(engine::KeyCode::Escape);
    bool same = false;
    for (int i = 0; i < 3600 && !same && !HasFatalFailure(); ++i) {
        Step();
        const auto server = Server();
        same = server && *server == Local();
    }
    const auto server = Server();
    EXPECT_TRUE(same) << "seed " << seed << ": the game holds " << Describe(Local()) << ", the server "
                      << (server ? Describe(*server) : std::string("nothing"));

    int adverts = 0, locked = 0;
    for (const auto& line : log.Lines()) adverts += line.text.find("광고 시청 완료") != std::string::npos;
    for (std::int32_t id : Local().photos) {
        const auto method = DataManager::Instance().GetPhotoData(id)->CollectionMethod;
        locked += method == Parvell::Lumaro::Enum::CollectionMethod::Mission ||
                  method == Parvell::Lumaro::Enum::CollectionMethod::FullCollection;
    }
    std::ostringstream seen;
    seen << "seed " << seed << ": " << gachaResults << " draws, " << adverts << " rewarded adverts, " << miniGameResults << " runs (best streak "
         << bestStreak << ", fever level " << maxFeverLevel << "), " << Describe(Local()) << " (" << locked << " mission or full-collection); tapped";
    for (const auto& [name, count] : tapped) seen << " " << name << "x" << count;
    seen << "; toasts";
    for (const auto& [text, count] : toasts) seen << " [" << text << "]x" << count;
    std::cout << seen.str() << std::endl;

    for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        // A mediation load without a fill is reported at error level by design.
        if (line.text.find("Reward video ad load failed") != std::string::npos) continue;
        ADD_FAILURE() << "seed " << seed << ": unexpected error line: " << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(MonkeySeeds()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
