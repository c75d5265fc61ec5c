/*
 * Checks how boost elements, a boost and the boost controller pass option values upward. An
 * element turns its level into option values and reports only the change to its listeners; a boost
 * listens to the elements added to it and sums those changes into totals, and a controller merges
 * the totals of several boosts by type. Because totals are built from reports, the order of calls
 * matters: a value an element held before it was added never reaches a total. The helpers at the
 * top make elements with predictable values and record what they report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "TestOption.h"
#include "framework/boost/Boost.h"
#include "framework/boost/BoostController.h"
#include "framework/boost/BoostElement.h"
#include "framework/boost/BoostType.h"

using boost_test::Opt;
using namespace Parvell::Core;

namespace {

using Values = BoostElement<Opt>::OptionValues;

// Level n gives `perLevel` x n of one option, reported as a difference, like a real element.
class LevelElement : public BoostElement<Opt> {
public:
    // The starting values go to the base as they are, while option and perLevel are used only when
    // the element recalculates, so an element can begin with values that do not match its level.
    LevelElement(int id, int level, int quantity, Values values = {}, Opt option = Opt::Character1,
                 double perLevel = 1.0)
        : BoostElement(id, level, quantity, Grade::Rare, values), option_(option), perLevel_(perLevel) {}
    int recalculations = 0;
    // Stays at -1 until the first recalculation, which tells "never recalculated" apart from
    // "recalculated at quantity 0".
    int quantityAtRecalculation = -1;
    using BoostElement::SetOptionValue;

protected:
    void CalculateOptionValues() override {
        ++recalculations;
        quantityAtRecalculation = Quantity();
        // Goes through SetOptionValue so that listeners hear the change. With perLevel 1.0, going
        // from level 1 to 3 reports 2.0, and recalculating at the same level reports nothing.
        SetOptionValue(option_, perLevel_ * Level());
    }

private:
    Opt option_;
    double perLevel_;
};

// The level-up paths all refuse, so in these tests a level changes only through quantities,
// loading or a direct call on the element.
class TestBoost : public Boost<Opt> {
public:
    void Init() override {}
    bool TryLevelUp(std::int32_t, std::string& msg) override {
        msg.clear();
        return false;
    }
    bool CanLevelUp(std::int32_t) override { return false; }
    bool LevelUp(std::int32_t) override { return false; }
    using Boost::AddElement;
};

struct Report {
    Opt option;
    double amount;
    // Amounts are compared exactly, without a tolerance, so the cases use values such as 0.5 and
    // 2.0 whose differences have no rounding error.
    bool operator==(const Report&) const = default;
};

struct Recorder {
    std::vector<Report> reports;
    void On(Opt o, double d) { reports.push_back({o, d}); }
    // The listener is bound to this recorder's address. Two calls on one recorder give listeners
    // that compare equal, which removal relies on, and the recorder must stay alive and in place
    // while an element may still report.
    BoostElement<Opt>::Listener Handler() { return BoostElement<Opt>::Listener::Bind<&Recorder::On>(this); }
};

TEST(BoostElement, ConstructionReportsNothingAndClamps) {
    Recorder r;
    LevelElement e(1, -1, -5, Values{{Opt::Character1, 2.0}});
    // The listener can attach only after construction, so the empty list shows that attaching does
    // not replay the 2.0 already held.
    e.AddListener(r.Handler());
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(e.Level(), 0);
    EXPECT_EQ(e.Quantity(), 0);
    EXPECT_EQ(e.GetOptionValue(Opt::Character1), 2.0);
    EXPECT_EQ(e.GetOptionValue(Opt::Character2), 0.0);
    // A recalculation at level 3 would replace 0.5 with 3.0, so the kept 0.5 shows that the given
    // values stand.
    LevelElement kept(2, 3, 0, Values{{Opt::Character1, 0.5}});
    EXPECT_EQ(kept.recalculations, 0);  // no recalculation whatever the level
    EXPECT_EQ(kept.GetOptionValue(Opt::Character1), 0.5);
}

TEST(BoostElement, SetOptionValueReportsDifferences) {
    struct Case {
        std::optional<double> held;
        double next;
        std::vector<Report> expected;
    };
    // A report carries next minus held: 0.5 to 2.0 gives 1.5, an equal value gives no report at
    // all, and an option not held yet counts from 0.
    const Case cases[] = {
        {0.5, 2.0, {{Opt::Rate, 1.5}}},
        {2.0, 2.0, {}},
        {std::nullopt, 2.0, {{Opt::Rate, 2.0}}},
    };
    for (const auto& c : cases) {
        Recorder r;
        LevelElement e(1, 0, 0, c.held ? Values{{Opt::Rate, *c.held}} : Values{});
        e.AddListener(r.Handler());
        e.SetOptionValue(Opt::Rate, c.next);
        EXPECT_EQ(r.reports, c.expected);
        EXPECT_EQ(e.GetOptionValue(Opt::Rate), 2.0);
    }
}

TEST(BoostElement, QuantityAndLevelRules) {
    LevelElement e(1, 0, 2);
    e.IncreaseQuantity(3);  // first copy: level 1, recalculated while quantity is still 2
    EXPECT_EQ(e.Level(), 1);
    EXPECT_EQ(e.quantityAtRecalculation, 2);
    EXPECT_EQ(e.Quantity(), 5);
    // The element is already at level 1, so another copy only raises the quantity from 5 to 6 and
    // the recalculation count stays at 1.
    e.IncreaseQuantity(1);
    EXPECT_EQ(e.recalculations, 1);
    EXPECT_EQ(e.Quantity(), 6);

    // Zero and negative amounts must not count as a first copy, or the element would jump to level
    // 1 without being owned.
    LevelElement idle(2, 0, 0);
    idle.IncreaseQuantity(0);
    idle.IncreaseQuantity(-2);
    EXPECT_EQ(idle.Level(), 0);
    EXPECT_EQ(idle.Quantity(), 0);
    EXPECT_EQ(idle.recalculations, 0);

    // Taking 5 from 3 stops at 0 and leaves the level alone, so losing all copies does not undo a
    // level. A negative decrease is ignored rather than adding 4.
    LevelElement d(3, 2, 3);
    d.DecreaseQuantity(5);
    EXPECT_EQ(d.Quantity(), 0);
    EXPECT_EQ(d.Level(), 2);
    d.DecreaseQuantity(-4);
    EXPECT_EQ(d.Quantity(), 0);

    // A negative level is clamped to 0 and recalculates; setting the quantity never does, so the
    // count stays at 1 after SetQuantity.
    d.SetLevel(-4);
    EXPECT_EQ(d.Level(), 0);
    EXPECT_EQ(d.recalculations, 1);
    d.SetQuantity(-1);
    EXPECT_EQ(d.Quantity(), 0);
    EXPECT_EQ(d.recalculations, 1);
    d.IncreaseLevel(-3);  // no change, but still a recalculation
    EXPECT_EQ(d.Level(), 0);
    EXPECT_EQ(d.recalculations, 2);
}

TEST(BoostElement, RemoveListenerTakesTheLastEqualOne) {
    Recorder a, b;
    LevelElement e(1, 0, 0);
    e.AddListener(a.Handler());
    e.AddListener(b.Handler());
    e.AddListener(a.Handler());
    // The listeners are a, b, a, and one removal takes away a single registration of a. One of
    // each is left, so the level change below reaches both recorders once.
    e.RemoveListener(a.Handler());
    e.RemoveListener(Recorder{}.Handler());  // never added
    EXPECT_EQ(e.ListenerCount(), 2u);
    e.SetLevel(1);
    EXPECT_EQ(a.reports.size(), 1u);
    EXPECT_EQ(b.reports.size(), 1u);
    e.RemoveAllListener();
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Boost, TotalsFollowTheElementsReports) {
    TestBoost boost;
    auto held = std::make_shared<LevelElement>(1, 0, 0, Values{{Opt::Character1, 1.0}});
    boost.AddElement(held);
    EXPECT_EQ(boost.GetOptionTotalValue(Opt::Character1), 0.0);  // held values are not counted
    // Only the step from 1.0 to 3.0 is reported, so the total becomes 2.0 and not 3.0.
    held->SetOptionValue(Opt::Character1, 3.0);
    EXPECT_EQ(boost.GetOptionTotalValue(Opt::Character1), 2.0);

    auto second = std::make_shared<LevelElement>(2, 0, 0);
    boost.AddElement(second);
    // Level 1 of the second element reports 1.0, which lifts the total from 2.0 to 3.0.
    boost.IncreaseQuantity(2, 2);  // level 0 -> 1: its report reaches the totals
    EXPECT_EQ(second->Level(), 1);
    EXPECT_EQ(second->Quantity(), 2);
    EXPECT_EQ(boost.GetOptionTotalValue(Opt::Character1), 3.0);
    boost.IncreaseQuantity(99, 1);  // unknown id: nothing
    EXPECT_EQ(boost.GetLevel(99), 0);
    EXPECT_EQ(boost.GetQuantity(99), 0);
    EXPECT_EQ(boost.GetOptionTotalValue(Opt::Rate), 0.0);
}

TEST(Boost, DuplicateIdsAndDoubleAdds) {
    TestBoost boost;
    auto first = std::make_shared<LevelElement>(5, 0, 0);
    auto sameId = std::make_shared<LevelElement>(5, 0, 7);
    boost.AddElement(first);
    // The first element keeps id 5, and lookups go on finding it. The second is still listened to,
    // so its level 2 adds 2.0 to the total.
    boost.AddElement(sameId);
    std::shared_ptr<BoostElement<Opt>> found;
    ASSERT_TRUE(boost.TryGetElement(5, found));
    EXPECT_EQ(found, first);
    // A failed lookup also clears the out parameter, so an earlier result is not left behind.
    EXPECT_FALSE(boost.TryGetElement(6, found));
    EXPECT_EQ(found, nullptr);
    sameId->SetLevel(2);  // not addressable, but still counted
    EXPECT_EQ(boost.GetOptionTotalValue(Opt::Character1), 2.0);

    TestBoost twice;
    auto e = std::make_shared<LevelElement>(1, 0, 0);
    twice.AddElement(e);
    // Adding the same element again registers a second listener but no second entry: one report of
    // 1.0 is counted twice, while the collection still has size 1.
    twice.AddElement(e);
    e->SetLevel(1);
    EXPECT_EQ(twice.GetOptionTotalValue(Opt::Character1), 2.0);
    EXPECT_EQ(twice.GetElements().Size(), 1u);
}

TEST(Boost, ElementOutlivingItsBoostStopsReporting) {
    auto e = std::make_shared<LevelElement>(1, 0, 0);
    {
        TestBoost boost;
        boost.AddElement(e);
        boost.AddElement(e);
        EXPECT_EQ(e->ListenerCount(), 2u);
    }
    // The boost's destruction has to take back both registrations, one for each add, since the
    // element is shared and lives on.
    EXPECT_EQ(e->ListenerCount(), 0u);
    e->SetLevel(3);  // would have called into the destroyed boost
}

TEST(Boost, LoadCollectionSetsLevelThenQuantity) {
    TestBoost boost;
    auto five = std::make_shared<LevelElement>(5, 0, 0);
    boost.AddElement(five);
    // Entries are id, level, quantity. Id 9 is not in the boost, so it is passed over and no
    // element is created for it.
    boost.LoadCollection({{5, 2, 4}, {9, 1, 1}});
    EXPECT_EQ(five->Level(), 2);
    EXPECT_EQ(five->Quantity(), 4);
    EXPECT_EQ(five->quantityAtRecalculation, 0);  // level first
    EXPECT_EQ(boost.GetElements().Size(), 1u);
}

TEST(Boost, CategoryFilteredTotals) {
    TestBoost boost;
    boost.AddElement(std::make_shared<LevelElement>(1, 0, 0, Values{}, Opt::Character2));
    boost.AddElement(std::make_shared<LevelElement>(2, 0, 0, Values{}, Opt::Rate));
    boost.AddElement(std::make_shared<LevelElement>(3, 0, 0, Values{}, Opt::Plain));
    // Each element goes from level 0 to 1 and so reports 1.0 for its own option.
    for (int id : {1, 2, 3}) boost.IncreaseQuantity(id, 1);
    const auto all = boost.GetAllOptionTotalValues(OptionCategory::None);
    ASSERT_EQ(all.Size(), 2u);  // Plain has no category
    EXPECT_EQ(all.EntryAt(0).first, Opt::Character2);
    EXPECT_EQ(all.EntryAt(1).first, Opt::Rate);
    const auto content = boost.GetAllOptionTotalValues(OptionCategory::Content);
    ASSERT_EQ(content.Size(), 1u);
    EXPECT_EQ(content.At(Opt::Character2), 1.0);
    // Without a category argument there is no filter, so Plain is included and the size is 3.
    EXPECT_EQ(boost.GetAllOptionTotalValues().Size(), 3u);
}

// A boost whose elements carry fixed totals, for the controller.
std::shared_ptr<TestBoost> BoostWith(std::vector<std::pair<Opt, double>> totals, int firstId) {
    auto boost = std::make_shared<TestBoost>();
    int id = firstId;
    for (auto [opt, value] : totals) {
        // The wanted total is used as the gain per level, so nothing is reported until the element
        // reaches level 1. It must be added before its quantity rises, or the boost would miss
        // that report.
        boost->AddElement(std::make_shared<LevelElement>(id, 0, 0, Values{}, opt, value));
        boost->IncreaseQuantity(id++, 1);
    }
    return boost;
}

TEST(BoostController, AggregatesInOrderOfFirstAppearance) {
    BoostController<Opt, BoostType> controller;
    controller.AddGrowthCollection(BoostType::Card, BoostWith({{Opt::Rate, 2}, {Opt::Static, 1}}, 1));
    // Static appears in both boosts and adds up to 1 + 3 = 4, but keeps the place it got from the
    // first one, between Rate and Unique.
    controller.AddGrowthCollection(BoostType::Equip, BoostWith({{Opt::Static, 3}, {Opt::Unique, 4}}, 10));
    EXPECT_THROW(controller.AddGrowthCollection(BoostType::Card, BoostWith({}, 0)), std::invalid_argument);
    const auto all = controller.GetAllOptionTotalValues();
    ASSERT_EQ(all.Size(), 3u);
    EXPECT_EQ(all.EntryAt(0), (std::pair<Opt, double>{Opt::Rate, 2}));
    EXPECT_EQ(all.EntryAt(1), (std::pair<Opt, double>{Opt::Static, 4}));
    EXPECT_EQ(all.EntryAt(2), (std::pair<Opt, double>{Opt::Unique, 4}));
    EXPECT_EQ(controller.GetOptionTotalValue(Opt::Static), 4.0);
    EXPECT_EQ(controller.GetOptionTotalValue(BoostType::Equip, Opt::Static), 3.0);
    // No boost was added for Ability: queries for it give zero or an empty result instead of
    // throwing.
    EXPECT_EQ(controller.GetOptionTotalValue(BoostType::Ability, Opt::Static), 0.0);
    EXPECT_TRUE(controller.GetAllOptionTotalValues(BoostType::Ability).Empty());
    const auto statics = controller.GetAllOptionTotalValues(OptionCategory::FormatStatic);
    ASSERT_EQ(statics.Size(), 1u);
    EXPECT_EQ(statics.At(Opt::Static), 4.0);
}

TEST(BoostController, EmptyControllerGivesZeros) {
    BoostController<Opt, BoostType> controller;
    EXPECT_EQ(controller.GetOptionTotalValue(Opt::Rate), 0.0);
    EXPECT_TRUE(controller.GetAllOptionTotalValues().Empty());
    EXPECT_TRUE(controller.GetAllOptionTotalValues(OptionCategory::None).Empty());
}

TEST(BoostController, SaveDataRoundTripAndBadEntries) {
    BoostController<Opt, BoostType> controller;
    auto card = BoostWith({{Opt::Rate, 1}, {Opt::Static, 1}}, 1);
    auto equip = BoostWith({{Opt::Unique, 1}}, 10);
    controller.AddGrowthCollection(BoostType::Card, card);
    controller.AddGrowthCollection(BoostType::Equip, equip);
    const auto data = controller.GetGrowthSaveData();
    // Each saved row is id, level, quantity; BoostWith left every element with one copy at level
    // 1.
    ASSERT_EQ(data.At(BoostType::Card), (std::vector<std::vector<std::int32_t>>{{1, 1, 1}, {2, 1, 1}}));

    std::shared_ptr<BoostElement<Opt>> e1;
    card->TryGetElement(1, e1);
    const int before = static_cast<LevelElement&>(*e1).recalculations;
    controller.LoadGrowthData(data);
    // Loading values equal to the current ones still sets the level, and so recalculates once.
    EXPECT_EQ(static_cast<LevelElement&>(*e1).recalculations, before + 1);

    BoostController<Opt, BoostType>::GrowthSaveData changed;
    changed.Set(BoostType::Ability, {{1, 9, 9}});         // no boost: skipped
    changed.Set(BoostType::Card, {{1, 3, 5}, {77, 1, 1}});  // unknown id: skipped
    changed.Set(BoostType::Equip, {{10, 4, 4}, {10, 5}});   // short entry: nothing of Equip loads
    // Card is loaded before Equip fails and keeps its new values: the exception does not roll back
    // earlier boosts.
    EXPECT_THROW(controller.LoadGrowthData(changed), std::out_of_range);
    EXPECT_EQ(card->GetLevel(1), 3);
    EXPECT_EQ(card->GetQuantity(1), 5);
    // The valid row {10, 4, 4} comes before the short one, yet the level stays 1, so a boost's
    // rows are all read before one is applied.
    EXPECT_EQ(equip->GetLevel(10), 1);
}

}  // namespace
