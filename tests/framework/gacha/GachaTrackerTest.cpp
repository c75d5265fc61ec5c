/*
 * Drives the weighted draw with a scripted rule and a scripted item source, so that grade choice,
 * counting, levelling and publishing can each be observed. A draw first checks the requested
 * amount against the rule's allowed counts, then for each item picks a grade by weight, asks the
 * tracker subclass for an item of that grade and reports the item to the rule. Afterwards the
 * requested amount is published on the observer bus under the key of the gacha's id. The tests
 * change the rule after building a tracker and expect the next draw to see it.
 */
#include "framework/gacha/GachaTracker.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/manager/ObserverManager.h"
#include "support/LogCheck.h"

using namespace Parvell::Core;
using Parvell::Manager::EventBus;
using Parvell::Manager::ObserverManager;

namespace {

struct Item {
    int id;
    Grade grade;
};

// The rule: a fixed number of drawable items per grade; every drawn item lowers its grade's
// count. Records the order of its calls.
class CountingRule : public IGachaAction<const Item*> {
public:
    // Remaining drawable items per grade; a grade that is not listed counts as 0.
    std::map<Grade, int> allowed;
    std::vector<std::string> calls;
    bool drainGradeOnIncrease = false;  // a rule may lower counts as it sees fit
    int GetGoodsAllowedCount(const Item* const&) override { return 1; }
    int GetGradeAllowedCount(Grade grade) override {
        calls.push_back("allowed " + Parvell::Util::EnumName(grade));
        auto it = allowed.find(grade);
        return it == allowed.end() ? 0 : it->second;
    }
    void IncreaseQuantity(const Item* const& item, int quantity) override {
        calls.push_back("increase " + std::to_string(item->id));
        // Draining sets the whole grade to 0 after one item, whatever was left; otherwise the
        // count falls by the quantity drawn.
        allowed[item->grade] = drainGradeOnIncrease ? 0 : allowed[item->grade] - quantity;
    }
};

// Hands out items of the asked grade from a list, in turn; can be told to give none.
class TestTracker : public GachaTracker<const Item*> {
public:
    using GachaTracker::GachaTracker;
    // Drawn items are pointers into this vector, so it must not be changed while a result or the
    // handed list is still in use.
    std::vector<Item> items;
    // Each grade the tracker asked for, in draw order, including requests that found no item.
    std::vector<Grade> askedGrades;
    bool giveNothing = false;
    // Gives the first matching item every time, so repeated draws merge into one result entry;
    // without it an item is handed out only once.
    bool repeatFirst = false;

protected:
    const Item* GetRandomItem(const GachaGradeInfo&, Grade grade) override {
        askedGrades.push_back(grade);
        if (giveNothing) return nullptr;
        for (auto& item : items) {
            if (item.grade != grade) continue;
            if (repeatFirst) return &item;
            if (std::find(handed.begin(), handed.end(), &item) == handed.end()) {
                handed.push_back(&item);
                return &item;
            }
        }
        return nullptr;
    }

private:
    std::vector<const Item*> handed;
};

// Missing grades are filled in because the tracker looks up every grade and throws
// std::out_of_range when one is absent. TryAdd leaves the given weights as they are.
Parvell::Util::OrderedMap<Grade, int> Weights(std::initializer_list<std::pair<Grade, int>> given) {
    // Every grade present, 0 unless given; given grades first, in the given order.
    Parvell::Util::OrderedMap<Grade, int> w;
    for (auto [g, v] : given) w.Set(g, v);
    for (Grade g : Parvell::Util::EnumValuesAscending<Grade>()) w.TryAdd(g, 0);
    return w;
}

// The default requirement is the largest 32-bit signed value, so the quantities drawn here never
// complete the level.
GachaInfo OneLevel(int id, Parvell::Util::OrderedMap<Grade, int> weights, int require = 2147483647) {
    GachaInfo::LevelTable levels;
    levels.Set(1, GachaGradeInfo(1, require, std::move(weights)));
    return GachaInfo(id, std::move(levels));
}

class GachaTest : public ::testing::Test {
protected:
    // The engine is a fixture member and so exists before the observer manager is asked for here.
    // Only key "Gacha-30001" is watched, so trackers with that id are the ones that fill notices.
    void SetUp() override {
        engine::Random::InitState(1234);
        ObserverManager::Instance().AddObserver(
            "Gacha-30001", EventBus::NotifyEventHandler::FromCallable([this](const std::string&, const std::any& data) {
                // std::any_cast does not convert: a count published as another integer type would
                // throw std::bad_any_cast here.
                notices.push_back(std::any_cast<std::int32_t>(data));  // exactly a 32-bit count
            }));
    }
    engine::Engine eng{engine::EngineOptions{}};
    CountingRule rule;
    std::vector<std::int32_t> notices;
};

TEST_F(GachaTest, RarePickBoundaryAndExhaustedGrade) {
    // With Rare 95 then Epic 5, a draw r < 95 gives Rare: replay the generator to check each pick.
    rule.allowed = {{Grade::Rare, 1000}, {Grade::Epic, 1000}};
    TestTracker tracker(OneLevel(30001, Weights({{Grade::Rare, 95}, {Grade::Epic, 5}})), 1, 0, 0, rule);
    tracker.repeatFirst = true;
    tracker.items = {{1, Grade::Rare}, {2, Grade::Epic}};
    int epics = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        // Seeding twice with the same value lets the test see the number the tracker is about to
        // draw. It works only if the tracker's first use of the generator is the same Range(0,
        // 100) call, 100 being the weight sum 95 + 5.
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 100);
        engine::Random::InitState(seed);
        tracker.askedGrades.clear();
        tracker.Gacha(1);
        ASSERT_EQ(tracker.askedGrades.size(), 1u);
        // A draw of 94 is the last that gives Rare, and 95 the first that gives Epic.
        EXPECT_EQ(tracker.askedGrades[0], r < 95 ? Grade::Rare : Grade::Epic) << "draw " << r;
        epics += tracker.askedGrades[0] == Grade::Epic;
    }
    // Guards the loop against passing without a single Epic among the 400 seeds.
    EXPECT_GT(epics, 0);
    rule.allowed[Grade::Rare] = 0;  // no Rare left: every draw is Epic
    tracker.askedGrades.clear();
    tracker.Gacha(5);
    EXPECT_EQ(tracker.askedGrades, std::vector<Grade>(5, Grade::Epic));
}

TEST_F(GachaTest, ZeroWeightGradeIsNeverDrawnAndNoDrawableGradeGivesCommon) {
    rule.allowed = {{Grade::Common, 0}, {Grade::Uncommon, 50}};
    TestTracker tracker(OneLevel(30001, Weights({{Grade::Common, 100}})), 1, 0, 0, rule);
    // Uncommon has items but weight 0: CanGacha does not count it.
    EXPECT_FALSE(tracker.CanGacha(1));
    // Asking for nothing is allowed even when no grade can be drawn.
    EXPECT_TRUE(tracker.CanGacha(0));

    rule.allowed = {{Grade::Common, 5}, {Grade::Uncommon, 50}};
    tracker.items = {{1, Grade::Common}, {2, Grade::Common}, {3, Grade::Uncommon}};
    tracker.repeatFirst = true;
    tracker.Gacha(3);
    EXPECT_EQ(tracker.askedGrades, std::vector<Grade>(3, Grade::Common));

    // The first draw drains Rare: the second draw has no drawable grade and asks for Common.
    CountingRule draining;
    // Two allowed items let the request for 2 pass the check, which is made once before drawing;
    // the drain after the first draw then empties the grade in mid-request.
    draining.allowed = {{Grade::Rare, 2}};
    draining.drainGradeOnIncrease = true;
    TestTracker fallback(OneLevel(30001, Weights({{Grade::Rare, 100}})), 1, 0, 0, draining);
    fallback.items = {{1, Grade::Rare}};
    fallback.repeatFirst = true;
    fallback.Gacha(2);
    // The second request, for Common, finds no item in the list and gets null; the draw carries on
    // without an error.
    EXPECT_EQ(fallback.askedGrades, (std::vector<Grade>{Grade::Rare, Grade::Common}));

    CountingRule onlyZero;
    onlyZero.allowed = {{Grade::Rare, 3}};
    TestTracker zero(OneLevel(30001, Weights({{Grade::Rare, 0}, {Grade::Epic, 5}})), 1, 0, 0, onlyZero);
    GachaTracker<const Item*>::GradeRates valid;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int total = -1;
    // The rates come from a separate table in which Rare has weight 0 while the rule still allows
    // 3 of it. The call succeeds because a drawable grade exists, even though the weights add up
    // to 0.
    EXPECT_TRUE(zero.TryValidGradeRates(OneLevel(1, Weights({{Grade::Rare, 0}})).GachaGradeInfo.At(1), valid, total));
    EXPECT_EQ(total, 0);
    EXPECT_EQ(valid.Size(), 1u);  // a drawable grade of weight 0 is listed
}

TEST_F(GachaTest, NotEnoughAllowedCountDrawsNothing) {
    rule.allowed = {{Grade::Common, 9}};
    TestTracker tracker(OneLevel(30001, Weights({{Grade::Common, 100}})), 1, 0, 0, rule);
    engine::Log::Capture cap;
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "Not enough allowed count for Gacha: 30001", 1);
    // Asks for 10 where 9 are allowed. The refusal covers the whole request: the 9 possible items
    // are not drawn, no grade is asked for and nothing is published.
    const auto result = tracker.Gacha(10);
    EXPECT_TRUE(result.Empty());
    EXPECT_TRUE(cap.Contains("Not enough allowed count for Gacha: 30001"));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(tracker.TotalQuantity(), 0);
    EXPECT_TRUE(tracker.askedGrades.empty());
}

TEST_F(GachaTest, ZeroDrawsStillPublish) {
    TestTracker tracker(OneLevel(30001, Weights({{Grade::Common, 100}})), 1, 0, 0, rule);
    // The rule allows nothing here, yet a request for 0 passes the check and reaches the
    // publishing step.
    EXPECT_TRUE(tracker.Gacha(0).Empty());
    EXPECT_EQ(notices, (std::vector<std::int32_t>{0}));
}

TEST_F(GachaTest, MergedResultsInFirstDrawnOrderAndNullItems) {
    rule.allowed = {{Grade::Common, 10}};
    TestTracker tracker(OneLevel(30001, Weights({{Grade::Common, 100}})), 1, 0, 0, rule);
    tracker.items = {{7, Grade::Common}};
    tracker.repeatFirst = true;
    const auto result = tracker.Gacha(3);
    ASSERT_EQ(result.Size(), 1u);
    EXPECT_EQ(result.EntryAt(0).first->id, 7);
    // Three draws of the same item pointer become one entry with a count of 3.
    EXPECT_EQ(result.EntryAt(0).second, 3);
    EXPECT_EQ(tracker.TotalQuantity(), 3);

    tracker.giveNothing = true;
    EXPECT_TRUE(tracker.Gacha(2).Empty());
    EXPECT_EQ(tracker.TotalQuantity(), 3);  // nothing drawn, nothing counted...
    EXPECT_EQ(notices, (std::vector<std::int32_t>{3, 2}));  // ...but the requested amount is published
}

TEST_F(GachaTest, DistinctItemsKeepFirstDrawnOrderAndTheRuleSeesEachDraw) {
    rule.allowed = {{Grade::Common, 3}};
    TestTracker tracker(OneLevel(30001, Weights({{Grade::Common, 100}})), 1, 0, 0, rule);
    tracker.items = {{1, Grade::Common}, {2, Grade::Common}, {3, Grade::Common}};
    // Without repeatFirst each draw gets the next item of the list, so the entries appear as 1, 2,
    // 3.
    const auto result = tracker.Gacha(3);
    ASSERT_EQ(result.Size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(result.EntryAt(static_cast<std::size_t>(i)).first->id, i + 1);
    // The check asks once per weighted grade, then each draw asks every grade of the map in
    // its order before the item is told to the rule.
    ASSERT_GE(rule.calls.size(), 8u);
    EXPECT_EQ(rule.calls[0], "allowed Common");
    EXPECT_EQ(rule.calls[1], "allowed Common");  // first draw, first grade of the weight map
    // One call from the check and six grade queries of the first draw fill indices 0 to 6, so the
    // first increase lands at index 7.
    EXPECT_EQ(rule.calls[7], "increase 1");
    // Three draws of one item each bring the allowance from 3 down to 0.
    EXPECT_EQ(rule.allowed[Grade::Common], 0);
}

TEST_F(GachaTest, LevelsAndMaxLevel) {
    rule.allowed = {{Grade::Common, 100}};
    GachaInfo::LevelTable levels;
    // Level 1 needs 3 items and level 2 needs 5; there is no level 3.
    levels.Set(1, GachaGradeInfo(1, 3, Weights({{Grade::Common, 100}})));
    levels.Set(2, GachaGradeInfo(2, 5, Weights({{Grade::Common, 100}})));
    TestTracker tracker(GachaInfo(30001, std::move(levels)), 1, 0, 0, rule);
    tracker.items = {{1, Grade::Common}};
    tracker.repeatFirst = true;
    tracker.Gacha(4);
    EXPECT_EQ(tracker.Level(), 2);
    // Of the 4 items drawn, 3 complete level 1 and the remaining 1 is carried into level 2, while
    // the total keeps all 4.
    EXPECT_EQ(tracker.Quantity(), 1);
    EXPECT_EQ(tracker.TotalQuantity(), 4);
    EXPECT_EQ(tracker.GetProgress().first, "1/5");
    engine::Log::Capture cap;
    tracker.Gacha(4);
    EXPECT_TRUE(cap.Contains("Max Level Reached: 30001"));
    EXPECT_EQ(tracker.Level(), 2);
    // The carried 1 plus 4 more reaches the required 5, but with no further level the quantity
    // stays at 5 and is not reset.
    EXPECT_EQ(tracker.Quantity(), 5);
}

TEST_F(GachaTest, ProgressAndMissingTables) {
    // The tracker starts at level 1 with its counts already at 3, as restored progress would.
    TestTracker tracker(OneLevel(30001, Weights({{Grade::Common, 100}}), 10), 1, 3, 3, rule);
    const auto [text, ratio] = tracker.GetProgress();
    EXPECT_EQ(text, "3/10");
    EXPECT_FLOAT_EQ(ratio, 0.3f);
    TestTracker zero(OneLevel(30001, Weights({{Grade::Common, 100}}), 0), 1, 0, 0, rule);
    // With a requirement of 0 the ratio is 0 / 0 in floating point, so callers must be ready for a
    // progress value that is not a number.
    EXPECT_TRUE(std::isnan(zero.GetProgress().second));

    // Setting an absent level is accepted silently; the failure appears only at the next draw,
    // which looks the level up.
    tracker.SetGachaTracker(7, 0, 0);  // no level 7
    EXPECT_THROW(tracker.Gacha(1), std::out_of_range);
    Parvell::Util::OrderedMap<Grade, int> partial;
    partial.Set(Grade::Common, 100);
    // This map holds Common alone, bypassing the helper that fills in the other grades, so the
    // availability check itself throws.
    TestTracker missingGrade(OneLevel(30001, partial), 1, 0, 0, rule);
    EXPECT_THROW(missingGrade.CanGacha(1), std::out_of_range);
}

}  // namespace
