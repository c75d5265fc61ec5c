// One whole run as a player plays it: taps on the screen halves read from the card faces, a
// fever, a stun, then no more taps until the rush clock ends the run and the reward is paid.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/widget/Image.h"
#include "MiniGameFixture.h"

namespace {

using namespace minigame_test;

class HorseRushFullRunTest : public MiniGameFixture {
protected:
    static bool EndsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    std::string Face(const engine::Ref<engine::GameObject>& half) {
        return half->GetComponent<engine::widget::Image>()->Sprite();
    }
    // A tap: press and release at one point of the screen (pixels, top-left origin).
    void Tap(bool left) {
        const float x = left ? 270.0f : 810.0f;
        engine::Input::InjectPointerDown(x, 1200);
        Frames(1);
        engine::Input::InjectPointerUp(x, 1200);
        Frames(1);
    }
};

TEST_F(HorseRushFullRunTest, TapsThroughAFeverAndAStunToTheRewards) {
    record.currency = {{"101", 100}, {"102", 5}, {"103", 0}};
    StartMiniGame();  // the mini-game view starts the run
    std::int64_t expectedScore = 0;
    std::int64_t expectedRubies = 0;
    bool sawFever = false;
    int taps = 0;
    for (int hit = 0; hit < 130; ++hit) {
        const auto front = Panel().FrontCard();
        const bool fever = EndsWith(Face(front->LeftItem()), BubbleCard::FEVER);
        if (hit == 40) {
            // One deliberate wrong tap on a stone card: a stun, the run goes on.
            DealFrontUntil(Stone);
            const bool carrotLeft = EndsWith(Face(front->LeftItem()), "Carrot");
            Tap(!carrotLeft);
            ASSERT_TRUE(Panel().IsStun());
            Frames(35);
            continue;
        }
        const std::string l = Face(front->LeftItem());
        const std::string r = Face(front->RightItem());
        const bool carrotLeft = fever || EndsWith(l, "Carrot");
        const bool gold = fever || EndsWith(carrotLeft ? l : r, BubbleCard::GOLD_CARROT);
        if (!fever && EndsWith(carrotLeft ? r : l, BubbleCard::SKULL)) {
            DealFrontUntil(Stone);  // the player would take care; the script re-deals instead
            --hit;
            continue;
        }
        const auto before = Panel().Score();
        Tap(carrotLeft);
        ++taps;
        ASSERT_EQ(Panel().Score(), before + (gold ? 2 : 1)) << "hit " << hit;
        expectedScore += gold ? 2 : 1;
        expectedRubies += gold && !fever ? 1 : 0;
        sawFever = sawFever || Panel().IsFever();
        ASSERT_TRUE(FramesUntil([&] { return !Panel().IsAnimationPlaying(); }, 30));
        ASSERT_FALSE(Panel().IsGameOver()) << "hit " << hit;
    }
    EXPECT_TRUE(sawFever);
    EXPECT_GE(Panel().MaxFeverStreak(), 1);
    EXPECT_LT(Panel().LimitTime(), 180 - taps * 2 / 60.0f);

    // No more taps: the rush clock runs out within 2 s.
    ASSERT_TRUE(FramesUntil([&] { return Panel().IsGameOver(); }, 200));
    EXPECT_EQ(Panel().Score(), expectedScore);
    EXPECT_EQ(Panel().NormalDoubleScoreCount(), expectedRubies);
    ASSERT_EQ(runResults.size(), 1u);
    EXPECT_EQ(runResults[0], Result(expectedScore, expectedRubies, Panel().MaxFeverStreak(), -1));
    EXPECT_EQ(Currency().GetGoods(101), 100 + 2 * expectedScore);
    EXPECT_EQ(Currency().GetGoods(102), 5 + expectedRubies);
    EXPECT_EQ(HorseRushManager::Instance().PlayCount(), 1);
    EXPECT_EQ(HorseRushManager::Instance().MaxScore(), expectedScore);
    Frames(3);
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back()["maxScore"], expectedScore);
    EXPECT_EQ(saves.back()["gamePlayCount"], 1);
    EXPECT_EQ(saves.back()["maxFever"], Panel().MaxFeverStreak());
    EXPECT_EQ(record.currency["101"], 100 + 2 * expectedScore);

    // A tap after the end changes nothing; the next run starts afresh.
    Tap(true);
    EXPECT_EQ(runResults.size(), 1u);
    StartRun();
    EXPECT_EQ(Panel().Score(), 0);
    EXPECT_FALSE(Panel().IsGameOver());
}

}  // namespace
