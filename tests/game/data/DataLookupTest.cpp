/*
 * Checks what callers of the data manager get back from a small content set: records by id, album
 * or grade, tuning values read as a requested type, and the fixed draw setup of three gachas.
 * Fixture tests first call LoadWith, which adds the content, runs frames and confirms that loading
 * finished; the lookups after it depend on that order. ErrorOf turns a thrown error into text, so
 * messages can be compared in tables. The gacha setup test calls a static function and loads
 * nothing itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "support/DataTestFixture.h"

namespace {

using lumaro_test::DataTestFixture;
using Parvell::Core::Grade;
using Parvell::Lumaro::Enum::CollectionMethod;
using Parvell::Lumaro::Enum::GachaType;

class DataLookupTest : public DataTestFixture {
protected:
    // The assets go in before Data() is first called here, and the frames run after it. A failed
    // ASSERT leaves just this helper, so the calling test still goes on with its own checks.
    void LoadWith(const std::vector<std::pair<std::string, std::string>>& globals) {
        AddMinimalContent();
        int i = 0;
        // The running number gives entries separate paths, "extra/0", "extra/1" and so on, so two
        // values in one test do not share an asset path.
        for (const auto& [key, value] : globals) loader->AddAsset("GlobalValue", "extra/" + std::to_string(i++), GlobalJson(key, value));
        Data();
        Step(6);
        ASSERT_TRUE(Data().IsInitialized);
    }
};

TEST_F(DataLookupTest, LookupsAnswerAMissWithNone) {
    LoadWith({});
    auto& data = Data();
    EXPECT_EQ(data.GetAlbumData(1002)->ID, 1002);
    EXPECT_EQ(data.GetAlbumData(999), nullptr);
    EXPECT_EQ(data.GetGoodsData(102)->IconPath, "UI/Image/Icon102");
    EXPECT_EQ(data.GetGoodsData(104), nullptr);
    EXPECT_EQ(data.GetPhotoData(4)->CollectionMethod, CollectionMethod::FullCollection);
    EXPECT_EQ(data.GetPhotoData(99), nullptr);
    EXPECT_EQ(data.GetPhotoData(1002, 4)->ID, 4);
    EXPECT_EQ(data.GetPhotoData(1001, 4), nullptr);  // the photo is in another album
    EXPECT_EQ(data.GetPhotoData(555, 4), nullptr);
    EXPECT_EQ(data.GetPhotoDatasByAlbumID(1001).Size(), 2u);
    // This lookup hands out a reference to a stored table, so it has no null to answer with and
    // throws for an unknown album.
    EXPECT_THROW(data.GetPhotoDatasByAlbumID(555), std::out_of_range);
    EXPECT_TRUE(data.GetPhotoDatasByGrade(Grade::Legendary).empty());
    const auto commons = data.GetPhotoDatasByGrade(Grade::Common);
    ASSERT_EQ(commons.size(), 2u);
    EXPECT_EQ(commons[0]->ID, 1);
    EXPECT_EQ(commons[1]->ID, 3);
}

TEST_F(DataLookupTest, ListLookupsAreFreshCopiesInLoadOrder) {
    LoadWith({});
    auto& data = Data();
    auto first = data.GetAllAlbumData();
    auto second = data.GetAllAlbumData();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first, second);
    // Emptying the caller's list must leave the manager's two albums in place for the next call.
    first.clear();
    EXPECT_EQ(data.GetAllAlbumData().size(), 2u);
    const auto goods = data.GetAllGoodsData();
    ASSERT_EQ(goods.size(), 3u);
    EXPECT_EQ(goods[0]->ID, 101);
    EXPECT_EQ(goods[2]->ID, 103);
    // The photo table itself, album by album in first-photo order.
    EXPECT_EQ(data.GetAllPhotoDatas().EntryAt(0).first, 1001);
    // Equal addresses show that both calls reach the same stored table, unlike the copied lists
    // above.
    EXPECT_EQ(&data.GetAllPhotoDatas().At(1001), &data.GetPhotoDatasByAlbumID(1001));
}

template <class F>
std::string ErrorOf(F&& f) {
    // The fallback text matches none of the expected messages, so a call that wrongly succeeds
    // fails the comparison. Something thrown that is not a std::exception passes through.
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

TEST_F(DataLookupTest, GlobalValueParsesByType) {
    LoadWith({{"INT", "12"},
              {"NEG", "  -7  "},
              {"GROUPED", "1,000"},
              {"FLOAT", "1,000.5"},
              {"BOOL", " TRUE "},
              {"TEXT", "hello"},
              {"ENUM_NAME", "Ruby"},
              {"ENUM_NUMBER", "2"},
              {"ENUM_BAD", "ruby"},
              {"LIST", "1^2^3"},
              {"LIST_GAP", "1^^3"},
              {"BIG", "2147483648"},
              {"ENUMS", "Coin^Heart"}});
    auto& data = Data();
    EXPECT_EQ(data.GlobalValue<int>("INT"), 12);
    EXPECT_EQ(data.GlobalValue<int>("NEG"), -7);
    // 2147483648 is one more than the largest int, so the same text reads as a 64-bit value here
    // and is an error as int below.
    EXPECT_EQ(data.GlobalValue<std::int64_t>("BIG"), 2147483648LL);
    // Digit grouping is accepted for float, while "1,000" is refused for int below.
    EXPECT_FLOAT_EQ(data.GlobalValue<float>("FLOAT"), 1000.5f);
    // Bool ignores case and outer spaces. Enumeration names do not ignore case: "Ruby" reads,
    // "ruby" fails.
    EXPECT_TRUE(data.GlobalValue<bool>("BOOL"));
    EXPECT_EQ(data.GlobalValue<std::string>("TEXT"), "hello");
    EXPECT_EQ(data.GlobalValue<GachaType>("ENUM_NAME"), GachaType::Ruby);
    EXPECT_EQ(data.GlobalValue<GachaType>("ENUM_NUMBER"), GachaType::Heart);
    EXPECT_EQ(data.GlobalValue<std::vector<int>>("LIST"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(data.GlobalValue<std::vector<GachaType>>("ENUMS"), (std::vector<GachaType>{GachaType::Coin, GachaType::Heart}));

    // A missing key reads as the type's default, without a message.
    engine::Log::Capture cap;
    EXPECT_EQ(data.GlobalValue<int>("ABSENT"), 0);
    EXPECT_FALSE(data.GlobalValue<bool>("ABSENT"));
    EXPECT_EQ(data.GlobalValue<std::string>("ABSENT"), "");
    EXPECT_TRUE(data.GlobalValue<std::vector<int>>("ABSENT").empty());
    // The capture starts after the successful reads, so it covers just the missing-key reads
    // above.
    EXPECT_TRUE(cap.Lines().empty());

    // Prefixes are compared because the reason after the colon is mostly left open. For LIST_GAP
    // the quoted part is the empty piece between the two separators in "1^^3", not the whole list.
    const std::vector<std::pair<std::string, std::string>> errors = {
        {ErrorOf([&] { data.GlobalValue<int>("GROUPED"); }), "Failed to parse value '1,000: "},
        {ErrorOf([&] { data.GlobalValue<int>("BIG"); }), "Failed to parse value '2147483648: "},
        {ErrorOf([&] { data.GlobalValue<int>("TEXT"); }), "Failed to parse value 'hello: "},
        {ErrorOf([&] { data.GlobalValue<std::vector<int>>("LIST_GAP"); }), "Failed to parse value ': "},
        {ErrorOf([&] { data.GlobalValue<double>("INT"); }), "Failed to parse value '12: Unsupported field type: Double"},
        // Enumeration errors are not wrapped.
        {ErrorOf([&] { data.GlobalValue<GachaType>("ENUM_BAD"); }), "Requested value 'ruby' was not found."},
    };
    // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
    // means the message begins with the prefix.
    for (const auto& [message, prefix] : errors) EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
}

// An enumeration tuning value is one member's name or one member's number, nothing else.
TEST_F(DataLookupTest, EnumerationTuningValuesAcceptOnlyMembers) {
    // A case without a grade is a text that must be refused.
    const struct {
        const char* text;
        std::optional<Grade> grade;
    } cases[] = {
        {"Rare", Grade::Rare},   {"0", Grade::Common},    {"5", Grade::Unique},     {" Epic ", Grade::Epic},
        {"9", std::nullopt},     {"-1", std::nullopt},    {"Common, Rare", std::nullopt},
        {"Rare,", std::nullopt}, {"rare", std::nullopt},  {"", std::nullopt},       {"1.0", std::nullopt},
    };
    std::vector<std::pair<std::string, std::string>> globals;
    // The index in the key ties a stored value to its case, and the second loop rebuilds the same
    // key.
    for (std::size_t i = 0; i < std::size(cases); ++i) globals.emplace_back("GRADE_" + std::to_string(i), cases[i].text);
    LoadWith(globals);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string("'") + cases[i].text + "'");
        const std::string key = "GRADE_" + std::to_string(i);
        if (cases[i].grade) {
            EXPECT_EQ(Data().GlobalValue<Grade>(key), *cases[i].grade);
        } else {
            const std::string message = ErrorOf([&] { Data().GlobalValue<Grade>(key); });
            // The message quotes the text exactly as it was stored.
            EXPECT_EQ(message, std::string("Requested value '") + cases[i].text + "' was not found.");
        }
    }
}

TEST(GachaSetups, EachGachaHasOneLevelWithAllSixGrades) {
    using Parvell::Manager::DataManager;
    // The weights stand in grade order. Heart, for example, has 95 at index 2 and 5 at index 3,
    // which add up to the total of 100 checked below.
    const std::vector<std::pair<GachaType, std::vector<int>>> cases = {
        {GachaType::Coin, {100, 0, 0, 0, 0, 0}},
        {GachaType::Ruby, {0, 100, 0, 0, 0, 0}},
        {GachaType::Heart, {0, 0, 95, 5, 0, 0}},
    };
    const int ids[] = {10001, 20001, 30001};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto info = DataManager::CreateGachaInfo(cases[c].first);
        EXPECT_EQ(info.Id, ids[c]);
        ASSERT_EQ(info.GachaGradeInfo.Size(), 1u);
        const auto& level = info.GachaGradeInfo.At(1);
        EXPECT_EQ(level.GachaLevel, 1);
        // The count needed for a next level is the largest int, which matches there being just one
        // level.
        EXPECT_EQ(level.NextLevelRequireCount, 2147483647);
        EXPECT_EQ(level.GachaGradeTotalRate, 100);
        EXPECT_EQ(level.GachaRandombagId, 0);
        ASSERT_EQ(level.GachaGradeRate.Size(), 6u);
        int i = 0;
        for (const auto& [grade, rate] : level.GachaGradeRate) {
            EXPECT_EQ(static_cast<int>(grade), i);  // grade order, zeros included
            EXPECT_EQ(rate, cases[c].second[static_cast<std::size_t>(i)]);
            ++i;
        }
    }
}

}  // namespace
