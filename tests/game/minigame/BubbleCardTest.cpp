// The cards of the mini-game queue: their deals, sizes and opacities.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "game/minigame/BubbleCard.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::widget::Image;

// One card with two plain image halves and no canvas: the tests read back the sprite paths,
// opacity and scale set on the halves.
class BubbleCardTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto object = GameObject::Create("Card");
        left = GameObject::Create("Left", object)->AddComponent<Image>();
        right = GameObject::Create("Right", object)->AddComponent<Image>();
        card = object->AddComponent<BubbleCard>();
        card->SetItems(left->GetGameObject().Self(), right->GetGameObject().Self());
    }
    // Gives the full sprite path, since the face constants are bare names that the card joins to
    // IMAGE_PATH.
    static std::string Face(const char* name) { return std::string(BubbleCard::IMAGE_PATH) + name; }

    engine::Ref<Image> left, right;
    engine::Ref<BubbleCard> card;
};

TEST_F(BubbleCardTest, NormalDealsHitTheirRatesIndependently) {
    // The fixed seed makes the counts below the same on each run, so the tolerances never meet an
    // unlucky draw.
    engine::Random::InitState(7);
    const int deals = 200000;
    int gold = 0, skull = 0, both = 0, leftCarrot = 0;
    for (int i = 0; i < deals; ++i) {
        card->SetCard(false);
        ASSERT_FALSE(card->IsFever());
        gold += card->IsGoldCarrot();
        skull += card->IsSkullStone();
        // Counts the deals that win both draws, to show that one does not influence the other.
        both += card->IsGoldCarrot() && card->IsSkullStone();
        leftCarrot += card->IsLeftCarrot();
        // The faces follow the flags on the right halves.
        const auto& carrot = card->IsLeftCarrot() ? left : right;
        const auto& other = card->IsLeftCarrot() ? right : left;
        ASSERT_EQ(carrot->Sprite(), Face(card->IsGoldCarrot() ? BubbleCard::GOLD_CARROT : BubbleCard::CARROT));
        ASSERT_EQ(other->Sprite(), Face(card->IsSkullStone() ? BubbleCard::SKULL : BubbleCard::STONE));
    }
    // 101 and 201 in 10,000: a draw at or below the rate wins.
    EXPECT_NEAR(gold / double(deals), 0.0101, 0.0012);
    EXPECT_NEAR(skull / double(deals), 0.0201, 0.0015);
    // Independent draws multiply: 0.0101 * 0.0201 is about 0.0002, or some 41 of the 200,000
    // deals. The tolerance accepts 1 to 80 of them; if every gold deal were a skull deal too, the
    // share would be 0.0101 and fail.
    EXPECT_NEAR(both / double(deals), 0.0101 * 0.0201, 0.0002);
    EXPECT_NEAR(leftCarrot / double(deals), 0.5, 0.005);
}

TEST_F(BubbleCardTest, FeverDealShowsTheFeverFaceAndCountsAsGold) {
    // Find a skull deal first: a fever deal leaves the skull flag as it was.
    for (int i = 0; i < 10000 && !card->IsSkullStone(); ++i) card->SetCard(false);
    // The search gives up after 10,000 deals instead of hanging; at about 2 skulls in 100 deals it
    // ends far sooner.
    ASSERT_TRUE(card->IsSkullStone());
    card->SetCard(true);
    EXPECT_TRUE(card->IsFever());
    EXPECT_TRUE(card->IsGoldCarrot());
    // The skull flag is left over from the earlier deal, while both halves show the fever face: in
    // a fever the flag says nothing about what is drawn.
    EXPECT_TRUE(card->IsSkullStone());
    EXPECT_EQ(left->Sprite(), Face(BubbleCard::FEVER));
    EXPECT_EQ(right->Sprite(), Face(BubbleCard::FEVER));
    // The next normal deal is normal again.
    card->SetCard(false);
    EXPECT_FALSE(card->IsFever());
    EXPECT_NE(left->Sprite(), Face(BubbleCard::FEVER));
}

TEST_F(BubbleCardTest, ScaleAndOpacityByQueuePlace) {
    // Normal opacity grows by a tenth per place, so place 5 has 0.5, and is full from place 10.
    // Fever opacity stays at 0.1 up to place 10 and peaks at place 12, with 0.5 on either side.
    // Place -1 lies before the queue and is invisible in a normal deal.
    const struct {
        int index;
        float scale, alpha, feverAlpha;
    } cases[] = {
        {0, 0.5f, 0.0f, 0.1f},  {1, 1.0f, 0.1f, 0.1f},  {5, 1.0f, 0.5f, 0.1f}, {9, 1.0f, 0.9f, 0.1f},
        {10, 1.2f, 1.0f, 0.1f}, {11, 1.5f, 1.0f, 0.5f}, {12, 1.0f, 1.0f, 1.0f}, {13, 1.0f, 1.0f, 0.5f},
        {15, 1.0f, 1.0f, 0.5f}, {-1, 1.0f, 0.0f, 0.1f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(BubbleCard::ScaleAt(c.index), c.scale) << c.index;
        EXPECT_FLOAT_EQ(BubbleCard::OpacityAt(c.index, false), c.alpha) << c.index;
        EXPECT_FLOAT_EQ(BubbleCard::OpacityAt(c.index, true), c.feverAlpha) << c.index;
    }
}

TEST_F(BubbleCardTest, HalvesTweenToTheirScaleAndTakeTheirOpacityAtOnce) {
    // No frame runs before the checks, so the opacity must be set directly and not tweened; place
    // 3 gives 0.3.
    card->SetOpacity(3, false);
    EXPECT_FLOAT_EQ(left->Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(right->Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(right->GetColor().r, 1.0f);

    card->SetScale(11, 0.1f);
    Frames(1);
    EXPECT_LT(left->GetTransform().LocalScale().x, 1.5f);  // on its way
    // This call comes while the tween to 1.5 is still running. If the older tween kept going
    // beside the new one, the halves could end at the wrong size.
    card->SetScale(0, 0.1f);  // a newer target takes over
    Frames(12);
    EXPECT_FLOAT_EQ(left->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(right->GetTransform().LocalScale().y, 0.5f);
}

// A queue of cards on a canvas, drawn with the software renderer over the shipped art.
class BubbleCardQueueTest : public testsupport::EngineTest {
protected:
    static constexpr int kCards = 12;
    engine::EngineOptions Options() override {
        engine::EngineOptions options;
        // The test reads the renderer's texture and picture totals, so the cards have to be really
        // drawn, though without a window.
        options.render = engine::RenderMode::Offscreen;
        options.width = 270;
        options.height = 480;
        return options;
    }
    void SetUp() override {
        // The root is set before the engine starts and reset only after it has stopped, so the
        // shipped art can be found for the engine's whole life.
        engine::Resources::SetRoot(std::filesystem::path(LUMARO_SOURCE_DIR) / "assets");
        EngineTest::SetUp();
        auto canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::widget::Canvas>();
        for (int i = 0; i < kCards; ++i) {
            auto object = GameObject::Create("Card", canvas);
            object->AddComponent<engine::widget::RectTransform>()->SetAnchoredPosition({0, 30.0f * i});
            auto half = [&](float x) {
                auto item = GameObject::Create("Half", object);
                auto rect = item->AddComponent<engine::widget::RectTransform>();
                rect->SetSizeDelta({60, 60});
                rect->SetAnchoredPosition({x, 0});
                item->AddComponent<Image>();
                return item;
            };
            auto card = object->AddComponent<BubbleCard>();
            // The two half calls may run in either order, so x alone decides the side, not the
            // order of creation.
            card->SetItems(half(-40), half(40));
            cards.push_back(card);
        }
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::ResetRoot();
    }
    // Deals card `i` of the queue as the panel does: a new face and a new size on its way.
    void Deal(int i, bool fever) {
        // Cards wrap at 12 and places at 13, so the pairing shifts each round: deal 12 puts card 0
        // at place 12, deal 24 at place 11.
        BubbleCard& card = *cards[static_cast<std::size_t>(i % kCards)];
        card.SetScale(i % 13, 0.1f);
        card.SetCard(fever);
        card.SetOpacity(i % 13, fever);
    }

    std::vector<engine::Ref<BubbleCard>> cards;
};

TEST_F(BubbleCardQueueTest, DealingHundredsOfCardsLoadsNoFaceAgain) {
    engine::Random::InitState(99);
    for (int i = 0; i < kCards; ++i) Deal(i, false);
    Frames(2);
    engine::Renderer& renderer = Eng().GetRenderer();
    // The baseline is taken after normal deals only, so the fever faces shown later must add
    // neither a texture nor decoded bytes.
    const std::size_t textures = renderer.TextureCount();
    const std::size_t decoded = renderer.Pictures().bytes;
    ASSERT_GT(decoded, 0u) << "the faces were drawn";
    // Deals in and out of fevers, a frame or two apart, as a run of the mini-game makes them.
    for (int i = 0; i < 400; ++i) {
        // Every third block of 50 deals is a fever: deals 100 to 149 and 250 to 299.
        Deal(i, (i / 50) % 3 == 2);
        Frames(1 + i % 2);
    }
    EXPECT_EQ(renderer.TextureCount(), textures) << "live textures";
    EXPECT_EQ(renderer.Pictures().bytes, decoded) << "decoded picture bytes";
}

}  // namespace
