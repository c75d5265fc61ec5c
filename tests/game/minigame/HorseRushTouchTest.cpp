// Touches, combos, stuns and the card queue of the mini-game.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Input.h"
#include "engine/widget/Button.h"
#include "engine/widget/RectTransform.h"

#include "engine/widget/Image.h"
#include "engine/widget/Text.h"
#include "game/minigame/TouchEffect.h"
#include "MiniGameFixture.h"

namespace {

using namespace minigame_test;
using Parvell::Sound::SFXTpye;

// Plays single touches on the running panel and checks what each one changes: score, combo,
// sounds, stun and the order of the cards. A test usually re-deals the front card until it has the
// wanted kind, touches a side, then lets frames pass until the move has ended, since a touch
// during the move is refused. State such as score and combo is read at once, while positions,
// scales and fades are read after a set number of frames. The last tests reach the same touch
// through the screen buttons and the arrow keys.
class HorseRushTouchTest : public MiniGameFixture {
protected:
    bool ComboShown() { return Panel().GetParts().combo->ActiveSelf(); }
    std::string ComboText() { return Panel().GetParts().comboText->GetText(); }
    std::string ScoreText() { return Panel().GetParts().scoreText->GetText(); }
    // Reads the first pad only and takes it to stand for the others.
    float PadFill() {
        return Panel().GetParts().touchButtonObjectList.front()->GetComponent<engine::widget::Image>()->FillAmount();
    }
    int Touches(bool left) {
        return (left ? Panel().GetParts().leftEffect : Panel().GetParts().rightEffect)->GetComponent<TouchEffect>()->TouchCount();
    }
};

TEST_F(HorseRushTouchTest, AHitScoresGrowsTheComboAndMovesTheQueue) {
    StartMiniGame();
    // The list runs from the back card at index 0 to the front card at the end. Re-dealing changes
    // faces and not the order, so this copy still serves to find the next front card.
    const auto before = Cards();
    DealFrontUntil(Plain);
    const auto touched = Panel().FrontCard();
    const bool side = Front().IsLeftCarrot();
    Panel().Touch(side);
    EXPECT_TRUE(Panel().IsGameStart());
    EXPECT_EQ(Panel().Score(), 1);
    EXPECT_EQ(Panel().ComboCount(), 1);
    EXPECT_EQ(Panel().TotalComboCount(), 1);
    EXPECT_EQ(ScoreText(), "1");
    EXPECT_EQ(ComboText(), "1");
    EXPECT_TRUE(ComboShown());
    EXPECT_EQ(Touches(side), 1);
    EXPECT_EQ(Touches(!side), 0);
    // The touched card went to the back, drawn behind the others, at once at the back place.
    EXPECT_EQ(Cards().front(), touched);
    // Siblings draw in order, so index 0 is drawn first and lies behind the rest.
    EXPECT_EQ(touched->GetTransform().SiblingIndex(), 0);
    EXPECT_FLOAT_EQ(touched->GetTransform().LocalPosition().y, HorseRushPanel::PlaceY(0));
    // The last but one card of the old list has moved up to the front.
    EXPECT_EQ(Panel().FrontCard(), before[before.size() - 2]);
    EXPECT_TRUE(Panel().IsAnimationPlaying());
    WaitForMove();
    const auto cards = Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int index = static_cast<int>(i);
        EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalPosition().y, HorseRushPanel::PlaceY(index)) << i;
        EXPECT_FLOAT_EQ(cards[i]->LeftItem()->GetComponent<engine::widget::Image>()->Alpha(), BubbleCard::OpacityAt(index, false));
    }
    Frames(6);  // the scale tweens have ended too
    // With twelve cards the front is index 11 at scale 1.5, the one behind it is index 10 at 1.2,
    // and the rearmost has 0.5.
    EXPECT_FLOAT_EQ(Front().RightItem()->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(Cards()[10]->LeftItem()->GetTransform().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(Cards()[0]->LeftItem()->GetTransform().LocalScale().x, 0.5f);
}

TEST_F(HorseRushTouchTest, GoldCarrotsScoreTwoAndCountAsRubies) {
    StartMiniGame();
    // 50 hits, 2 of them gold carrots on normal cards.
    for (int i = 0; i < 50; ++i) {
        DealFrontUntil(i == 10 || i == 30 ? Gold : Plain);
        Hit();
    }
    // 48 plain hits and 2 gold ones give 48 + 2 * 2 = 52 points, while the combo counts hits and
    // so reads 50.
    EXPECT_EQ(Panel().Score(), 52);
    EXPECT_EQ(Panel().NormalDoubleScoreCount(), 2);
    EXPECT_EQ(Panel().ComboCount(), 50);
}

TEST_F(HorseRushTouchTest, AMissOnAStoneBreaksTheComboAndStuns) {
    StartMiniGame();
    PlainHits(5);
    DealFrontUntil(Stone);
    const auto front = Panel().FrontCard();
    Miss();
    EXPECT_EQ(Panel().ComboCount(), 0);
    EXPECT_EQ(ComboText(), "0");
    EXPECT_FALSE(ComboShown());
    EXPECT_EQ(Panel().CurrentFeverStreak(), 0);
    EXPECT_FLOAT_EQ(Panel().StunTime(), 0.5f);
    EXPECT_TRUE(Panel().IsStun());
    EXPECT_EQ(Panel().FrontCard(), front);  // the queue stays
    EXPECT_FALSE(Panel().IsGameOver());
    // Touches are refused during the stun, the right side too; the pads fill up again.
    Frames(6);
    // This is the carrot side, so only the stun can be the reason that the score stays at 5.
    Panel().Touch(front->IsLeftCarrot());
    EXPECT_EQ(Panel().Score(), 5);
    EXPECT_EQ(Panel().FrontCard(), front);
    // Six frames are 0.1 s, a fifth of the 0.5 s stun, so the pads are partly filled: neither
    // still empty nor near full.
    EXPECT_GT(PadFill(), 0.1f);
    EXPECT_LT(PadFill(), 0.5f);
    const float stunAlpha = Panel().GetParts().stunImage->Alpha();
    EXPECT_GT(stunAlpha, 0.0f);  // the stun flash
    // 32 frames since the miss, just past the 30 that a stun of 0.5 s lasts.
    Frames(26);
    EXPECT_FALSE(Panel().IsStun());
    EXPECT_FLOAT_EQ(PadFill(), 1.0f);  // recovered: the pads end full, not one frame short
    Panel().Touch(front->IsLeftCarrot());
    EXPECT_EQ(Panel().Score(), 6);
    // The combo starts again at 1 while the score carries on from 5.
    EXPECT_EQ(Panel().ComboCount(), 1);
}

TEST_F(HorseRushTouchTest, AMissOnASkullEndsTheRunAtOnce) {
    StartMiniGame();
    PlainHits(7);
    DealFrontUntil(Skull);
    Miss();
    EXPECT_TRUE(Panel().IsGameOver());
    EXPECT_FALSE(Panel().IsGameStart());
    ASSERT_EQ(runResults.size(), 1u);
    // The points gained before the skull are kept and reported.
    EXPECT_EQ(runResults[0], Result(7, 0, 0, -1));
    // Touches are refused from now on.
    Panel().Touch(true);
    // With both sides tried, one of them is the carrot side, so the refusal cannot come from a
    // wrong choice of half.
    Panel().Touch(false);
    EXPECT_EQ(Panel().Score(), 7);
    EXPECT_EQ(runResults.size(), 1u);
}

TEST_F(HorseRushTouchTest, TouchesCloseTogetherOutsideAFeverAreRefused) {
    StartMiniGame();
    PlainHits(1);
    DealFrontUntil(Plain);
    Panel().Touch(Front().IsLeftCarrot());
    Frames(2);  // 0.03 s later, the card still moving
    // The new front card is made plain and touched on its carrot side, so an accepted touch would
    // raise the score to 3.
    DealFrontUntil(Plain);
    Panel().Touch(Front().IsLeftCarrot());
    EXPECT_EQ(Panel().Score(), 2);
    WaitForMove();
    // A fever card counts on either half, so left is right for it; any other card needs its carrot
    // side.
    Panel().Touch(Front().IsFever() || Front().IsLeftCarrot());
    EXPECT_EQ(Panel().Score() > 2, true);
}

TEST_F(HorseRushTouchTest, TheComboPopsAtOneAndBouncesWithEveryHit) {
    StartMiniGame();
    auto& combo = Panel().GetParts().combo->GetTransform();
    auto& text = Panel().GetParts().comboText->GetTransform();
    DealFrontUntil(Plain);
    Panel().Touch(Front().IsLeftCarrot());
    Frames(6);
    // Two separate tweens run here: the combo object pops only when the combo reaches 1, and the
    // number inside it bounces with each hit. Both must come back to scale 1.
    EXPECT_GT(combo.LocalScale().x, 1.0f);  // the pop towards 1.2
    EXPECT_GT(text.LocalScale().x, 1.0f);   // the bounce towards 1.5
    Frames(30);
    EXPECT_FLOAT_EQ(combo.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.0f);
    PlainHits(1);
    EXPECT_FLOAT_EQ(combo.LocalScale().x, 1.0f);  // no pop at 2
}

TEST_F(HorseRushTouchTest, EveryEleventhNormalHitAndSeventhGoldHitPlaysATouchSound) {
    StartMiniGame();
    auto& love = *Panel().GetParts().loveEffectImage;
    for (int i = 1; i <= 10; ++i) {
        PlainHits(1);
        EXPECT_EQ(Panel().LastTouchSound(), SFXTpye::ClickButtonShort) << i;
    }
    EXPECT_FLOAT_EQ(love.Alpha(), 0.0f);
    DealFrontUntil(Plain);
    Panel().Touch(Front().IsLeftCarrot());
    const auto normal = Panel().LastTouchSound();
    // Which of the five sounds plays is random, so the test accepts the whole range of enum values
    // from the first to the fifth.
    EXPECT_GE(static_cast<int>(normal), static_cast<int>(SFXTpye::NormalTouch1));
    EXPECT_LE(static_cast<int>(normal), static_cast<int>(SFXTpye::NormalTouch5));
    // The special sound sets the counter back to 0, so the gold hits below start a fresh count.
    EXPECT_EQ(Panel().TouchSoundCount(), 0);
    Frames(9);
    EXPECT_GT(love.Alpha(), 0.1f);  // the love effect
    Frames(60);
    EXPECT_FLOAT_EQ(love.Alpha(), 0.0f);

    // Gold hits need fewer to bring a special sound: six stay with the ordinary click and the
    // seventh plays an impact sound.
    for (int i = 1; i <= 6; ++i) {
        DealFrontUntil(Gold);
        Hit();
        EXPECT_EQ(Panel().LastTouchSound(), SFXTpye::ClickButtonShort) << i;
    }
    DealFrontUntil(Gold);
    Hit();
    const auto impact = Panel().LastTouchSound();
    EXPECT_GE(static_cast<int>(impact), static_cast<int>(SFXTpye::ImpactTouch1));
    EXPECT_LE(static_cast<int>(impact), static_cast<int>(SFXTpye::ImpactTouch5));

    // All five sounds of each kind come up (the fever after 81 hits brings the impact ones).
    std::set<SFXTpye> heard;
    // Even at one special sound per eleven hits, 200 hits bring 18 of them, enough draws for the
    // five of each kind to turn up under the fixture's deals.
    for (int i = 0; i < 200; ++i) {
        PlainHits(1);
        // The ordinary click is left out, so the ten expected are the five normal and the five
        // impact sounds.
        if (Panel().LastTouchSound() != SFXTpye::ClickButtonShort) heard.insert(Panel().LastTouchSound());
    }
    EXPECT_EQ(heard.size(), 10u);
}

TEST_F(HorseRushTouchTest, TheButtonsCoverHalfTheScreenEachAndTouch) {
    StartMiniGame();
    auto leftRect = Panel().GetParts().leftButton->GetGameObject().GetComponent<engine::widget::RectTransform>();
    auto rightRect = Panel().GetParts().rightButton->GetGameObject().GetComponent<engine::widget::RectTransform>();
    // Half of the 1080 wide layout for each button, so the two together span the full width.
    EXPECT_FLOAT_EQ(leftRect->Size().x, 540);
    EXPECT_FLOAT_EQ(rightRect->Size().x, 540);
    DealFrontUntil(Plain);
    const bool side = Front().IsLeftCarrot();
    (side ? Panel().GetParts().leftButton : Panel().GetParts().rightButton)->Click();
    EXPECT_EQ(Panel().Score(), 1);
}

TEST_F(HorseRushTouchTest, ArrowKeysTouchToo) {
    StartMiniGame();
    DealFrontUntil(Plain);
    // The injected key is seen by the panel during the next frame, so the score is read only after
    // one frame has run.
    engine::Input::InjectKeyDown(Front().IsLeftCarrot() ? engine::KeyCode::Left : engine::KeyCode::Right);
    Frames(1);
    EXPECT_EQ(Panel().Score(), 1);
    EXPECT_TRUE(Panel().IsGameStart());
}

}  // namespace
