/*
 * Checks how account records travel between server replies, the in-memory record and the update
 * request. Reply text is parsed to JSON, GetMeDto::FromJson turns it into a GetMeDto that may hold
 * a UserDto or throws RecordConversionError, and AuthManager::BuildUpdateMeRequest writes a
 * UserDto out again as JSON. Wide balances and scores pass through UserDto::ClampToRecord before
 * they enter the 32-bit record. The last tests cover AuthManager's version comparison and
 * login-time text; the login-time test also changes the shared local clock offset and resets it
 * afterwards.
 */
#include "engine/core/Clock.h"
#include "game/online/AuthManager.h"
#include "game/online/GetMeDto.h"
#include "game/online/UserDto.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using ojson = engine::OrderedJson;

// A null photo list has to stay distinguishable from an empty one, while the currency map and
// remote data can be dereferenced without a null check.
TEST(UserDtoTest, NullMapAndRemoteDataBecomeEmptyButANullPhotoListStaysNull) {
    UserDto none(nullptr, nullptr, 1, 2, 3, nullptr);
    EXPECT_EQ(none.PhotoList, nullptr);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(none.Currency, nullptr);
    EXPECT_TRUE(none.Currency->empty());
    ASSERT_NE(none.RemoteData, nullptr);
    EXPECT_TRUE(none.RemoteData->empty());

    // The record shares what it is given.
    auto photos = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{7});
    UserDto shared(photos, nullptr, 0, 0, 0, nullptr);
    // The push happens after construction, so a size of 2 shows that the record points at the
    // caller's vector; a copy would still hold one id.
    photos->push_back(8);
    EXPECT_EQ(shared.PhotoList->size(), 2u);
}

TEST(UserDtoTest, DebugTexts) {
    auto currency = std::make_shared<CurrencyMap>();
    (*currency)["101"] = 5000;
    (*currency)["102"] = 0;
    // The three figures are passed as play count, score, fever: 4, 500 and 7 come out as
    // GamePlayCount, MaxScore and MaxFever.
    UserDto user(std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1001, 1002}), currency, 4, 500,
                 7, std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(user.ToString(),
              "PhotoList: 1001, 1002, Currency: 101: 5000, 102: 0, GamePlayCount: 4, MaxScore: 500, MaxFever: 7, "
              "RemoteData: a, b");
    EXPECT_EQ(user.ToJson(),
              R"({"PhotoList":[1001,1002],"Currency":{"101":5000,"102":0},"GamePlayCount":4,"MaxScore":500,"MaxFever":7,"RemoteData":["a","b"]})");
    // A default reply is not ok and has no user; the null user prints as nothing after its label.
    GetMeDto dto;
    EXPECT_EQ(dto.ToString(), "Ok: False, User: ");
}

TEST(UserDtoTest, BalancesSaturateIntoTheRecordRange) {
    // Values above the 32-bit maximum stop at it, so 2147483648 gives 2147483647 instead of
    // wrapping to a negative number. The lower bound is 0, not the 32-bit minimum: -1 gives 0.
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {0, 0},
        {5000, 5000},
        {2147483647LL, 2147483647},
        {2147483648LL, 2147483647},
        {std::numeric_limits<std::int64_t>::max(), 2147483647},
        {-1, 0},
        {std::numeric_limits<std::int64_t>::min(), 0},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UserDto::ClampToRecord(in), out) << in;
}

// How one reply reads: ok flag and the user's fields, or a conversion error.
struct ReplyCase {
    const char* name;
    const char* reply;
    // Has no default, so each row states it. When true, the fields after it are not read.
    bool throws;
    bool ok = false;
    bool hasUser = false;
    std::vector<std::int32_t> photos = {};
    // Pairs in a vector rather than a map, so that the comparison also covers the order of the
    // balances.
    std::vector<std::pair<std::string, std::int32_t>> currency = {};
    std::int32_t gamePlayCount = 0, maxScore = 0, maxFever = 0;
    // Chooses a null check in place of the comparison with photos, since an empty photos vector
    // stands for an empty list.
    bool photoListNull = false;
};

// Member names match in any letter case, missing and null optional members fall back to empty or
// zero, and a value of the wrong type or outside 32 bits is an error rather than being converted
// or clamped.
TEST(GetMeDtoTest, ReadsRepliesAsTheTableSays) {
    // Values after the reply text follow the field order of ReplyCase: throws, ok, hasUser,
    // photos, currency, then play count, score and fever. The photo list is required only when Ok
    // is true: "not ok keeps its user" reads with a null list, while "ok without photo list"
    // throws.
    const ReplyCase cases[] = {
        {"field names", R"({"Ok":true,"User":{"PhotoList":[1,2],"Currency":{"101":5,"102":6,"103":7},"GamePlayCount":3,"MaxScore":40,"MaxFever":2,"RemoteData":["x"]}})",
         false, true, true, {1, 2}, {{"101", 5}, {"102", 6}, {"103", 7}}, 3, 40, 2},
        {"capitals", R"({"OK":true,"USER":{"PHOTOLIST":[9],"CURRENCY":{"101":1},"GAMEPLAYCOUNT":1,"MAXSCORE":2,"MAXFEVER":3}})",
         false, true, true, {9}, {{"101", 1}}, 1, 2, 3},
        {"small letters", R"({"ok":true,"user":{"photolist":[9],"currency":{"101":1},"gameplaycount":1,"maxscore":2,"maxfever":3}})",
         false, true, true, {9}, {{"101", 1}}, 1, 2, 3},
        {"mixed", R"({"oK":true,"uSeR":{"pHoToLiSt":[],"mAxScOrE":8}})", false, true, true, {}, {}, 0, 8, 0},
        {"missing members give empty and zero", R"({"Ok":true,"User":{"PhotoList":[5]}})", false, true, true, {5}, {}, 0, 0, 0},
        {"null members count as missing", R"({"Ok":true,"User":{"PhotoList":[5],"Currency":null,"MaxScore":null,"RemoteData":null}})",
         false, true, true, {5}, {}, 0, 0, 0},
        {"unknown members ignored", R"({"Ok":true,"Extra":1,"User":{"PhotoList":[],"Level":99}})", false, true, true},
        {"not ok without user", R"({"Ok":false})", false, false, false},
        {"no ok member", R"({})", false, false, false},
        {"not ok keeps its user", R"({"Ok":false,"User":{"MaxScore":1}})", false, false, true, {}, {}, 0, 1, 0, true},
        {"extremes of 32 bits", R"({"Ok":true,"User":{"PhotoList":[-2147483648,2147483647]}})", false, true, true,
         {std::numeric_limits<std::int32_t>::min(), 2147483647}},
        {"ok without user", R"({"Ok":true})", true},
        {"ok with null user", R"({"Ok":true,"User":null})", true},
        {"ok without photo list", R"({"Ok":true,"User":{"Currency":{"101":1}}})", true},
        {"not an object", R"([1,2])", true},
        {"ok as text", R"({"Ok":"true","User":{"PhotoList":[]}})", true},
        {"user as array", R"({"Ok":true,"User":[]})", true},
        {"photo id as text", R"({"Ok":true,"User":{"PhotoList":["1"]}})", true},
        {"photo id fraction", R"({"Ok":true,"User":{"PhotoList":[1.5]}})", true},
        {"balance above 32 bits", R"({"Ok":true,"User":{"PhotoList":[],"Currency":{"101":2147483648}}})", true},
        {"score below 32 bits", R"({"Ok":true,"User":{"PhotoList":[],"MaxScore":-2147483649}})", true},
        {"fever as bool", R"({"Ok":true,"User":{"PhotoList":[],"MaxFever":true}})", true},
        {"currency as array", R"({"Ok":true,"User":{"PhotoList":[],"Currency":[1]}})", true},
        {"remote data with a number", R"({"Ok":true,"User":{"PhotoList":[],"RemoteData":[1]}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed outside EXPECT_THROW, so a malformed literal in the table cannot pass as the
        // expected conversion error.
        const ojson reply = ojson::parse(c.reply);
        if (c.throws) {
            EXPECT_THROW(GetMeDto::FromJson(reply), RecordConversionError);
            continue;
        }
        const GetMeDto dto = GetMeDto::FromJson(reply);
        EXPECT_EQ(dto.Ok, c.ok);
        // A mismatch here ends the whole test, not just this row, because the checks below depend
        // on whether there is a user.
        ASSERT_EQ(dto.User != nullptr, c.hasUser);
        if (!dto.User) continue;
        if (c.photoListNull) {
            EXPECT_EQ(dto.User->PhotoList, nullptr);
        } else {
            ASSERT_NE(dto.User->PhotoList, nullptr);
            EXPECT_EQ(*dto.User->PhotoList, c.photos);
        }
        // Dereferenced without a check: a missing or null Currency has to arrive as an empty map.
        std::vector<std::pair<std::string, std::int32_t>> currency(dto.User->Currency->begin(), dto.User->Currency->end());
        EXPECT_EQ(currency, c.currency);
        EXPECT_EQ(dto.User->GamePlayCount, c.gamePlayCount);
        EXPECT_EQ(dto.User->MaxScore, c.maxScore);
        EXPECT_EQ(dto.User->MaxFever, c.maxFever);
        EXPECT_NE(dto.User->RemoteData, nullptr);
    }
}

// RemoteData stays out of the request. The members have their own order, with gamePlayCount last
// although the constructor takes it before the score and fever, and comparing the dumped text
// makes that order part of the check.
TEST(UpdateMeRequestTest, HoldsExactlyTheFiveMembersInOrderWithTextKeys) {
    auto currency = std::make_shared<CurrencyMap>();
    (*currency)["101"] = UserDto::ClampToRecord(5000);
    (*currency)["102"] = UserDto::ClampToRecord(0);
    (*currency)["103"] = UserDto::ClampToRecord(9'000'000'000LL);
    // 1LL << 40 does not fit the 32-bit score, so it is clamped before the call and goes out as
    // 2147483647, as does the balance of 9'000'000'000.
    UserDto user(std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1001, 1003}), currency, 12,
                 UserDto::ClampToRecord(1LL << 40), 6,
                 std::make_shared<std::vector<std::string>>(std::vector<std::string>{"never sent"}));
    EXPECT_EQ(AuthManager::BuildUpdateMeRequest(user).dump(),
              R"({"photoList":[1001,1003],"currency":{"101":5000,"102":0,"103":2147483647},)"
              R"("maxScore":2147483647,"maxFever":6,"gamePlayCount":12})");
    // The record keeps its null photo list, but the request still has to hold an array, so null is
    // written as [].
    UserDto empty(nullptr, nullptr, 0, 0, 0, nullptr);
    EXPECT_EQ(AuthManager::BuildUpdateMeRequest(empty).dump(),
              R"({"photoList":[],"currency":{},"maxScore":0,"maxFever":0,"gamePlayCount":0})");
}

// Records of every shape give the same members, order, values and types: photo ids and
// figures as integers, the balances in the record's order.
TEST(UpdateMeRequestTest, RecordsOfEveryShapeGiveTheRequestsMembersInOrder) {
    // Inserts the keys one at a time in the order given; the "other balances" row relies on this
    // to see 102 written before 101.
    auto balances = [](std::initializer_list<std::pair<const char*, std::int32_t>> items) {
        auto map = std::make_shared<CurrencyMap>();
        for (const auto& [key, value] : items) (*map)[key] = value;
        return map;
    };
    auto photos = [](std::vector<std::int32_t> ids) { return std::make_shared<std::vector<std::int32_t>>(std::move(ids)); };
    struct Case {
        const char* name;
        UserDto user;
        const char* request;
    };
    // The figures of each record read play count, score, fever, while the request lists score,
    // fever, play count: 12, 900, 6 becomes maxScore 900, maxFever 6, gamePlayCount 12.
    const Case cases[] = {
        {"a first record", UserDto(photos({1001, 1003}), balances({{"101", 5000}, {"102", 0}, {"103", 7}}), 12, 900, 6, nullptr),
         R"({"photoList":[1001,1003],"currency":{"101":5000,"102":0,"103":7},"maxScore":900,"maxFever":6,"gamePlayCount":12})"},
        {"more photos", UserDto(photos({1001, 1003, 1004, 2001}), balances({{"101", 4000}, {"102", 1}, {"103", 7}}), 13, 950, 6, nullptr),
         R"({"photoList":[1001,1003,1004,2001],"currency":{"101":4000,"102":1,"103":7},"maxScore":950,"maxFever":6,"gamePlayCount":13})"},
        {"fewer photos", UserDto(photos({2001}), balances({{"101", 4000}, {"102", 1}, {"103", 7}}), 13, 950, 7, nullptr),
         R"({"photoList":[2001],"currency":{"101":4000,"102":1,"103":7},"maxScore":950,"maxFever":7,"gamePlayCount":13})"},
        {"other balances", UserDto(photos({2001, 2002}), balances({{"102", 3}, {"101", 9}}), 1, 2, 3, nullptr),
         R"({"photoList":[2001,2002],"currency":{"102":3,"101":9},"maxScore":2,"maxFever":3,"gamePlayCount":1})"},
        {"no photo list and no balances", UserDto(nullptr, nullptr, 0, 0, 0, nullptr),
         R"({"photoList":[],"currency":{},"maxScore":0,"maxFever":0,"gamePlayCount":0})"},
        {"photos again", UserDto(photos({5, 6, 7}), balances({{"101", 1}}), 4, 5, 6, nullptr),
         R"({"photoList":[5,6,7],"currency":{"101":1},"maxScore":5,"maxFever":6,"gamePlayCount":4})"},
    };
    for (const auto& c : cases) {
        const engine::OrderedJson request = AuthManager::BuildUpdateMeRequest(c.user);
        // The text comparison pins member order and number format; the next one compares the
        // parsed values.
        EXPECT_EQ(request.dump(), c.request) << c.name;
        EXPECT_EQ(request, engine::OrderedJson::parse(c.request)) << c.name;
        // JSON numbers can compare equal across integer and floating types, so the stored type is
        // checked on its own.
        for (const auto& id : request["photoList"]) EXPECT_TRUE(id.is_number_integer()) << c.name;
        for (const char* figure : {"maxScore", "maxFever", "gamePlayCount"}) {
            EXPECT_TRUE(request[figure].is_number_integer()) << c.name << " " << figure;
        }
    }
}

// Parts are compared as numbers from the left, which puts 1.10.0 above 1.9.9, and the shorter
// version is filled up with zeros, so 1.2 equals 1.2.0.
TEST(CompareVersionsTest, ComparesPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // A part that is not purely digits counts as 0 as a whole: in 1.2b the second part is 0, not
    // 2, so it equals 1.0, and a leading blank has the same effect. A number too large for 64 bits
    // still ranks above 1 instead of wrapping or turning into 0.
    const Case cases[] = {
        {"1.2", "1.2.0", 0},       {"1.10.0", "1.9.9", 1}, {"1.9.9", "1.10.0", -1}, {"1.0.0", "1.0.0", 0},
        {"2", "1.99.99", 1},       {"1.0.1", "1.0", 1},    {"1.0", "1.0.1", -1},    {"", "0.0", 0},
        {"1.x.3", "1.0.3", 0},     {"1.2b", "1.0", 0},     {"1..2", "1.0.2", 0},    {" 1", "0", 0},
        {"99999999999999999999", "1", 1}, {"1.0.0", "", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(AuthManager::CompareVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(LoginTimeTest, WritesAndReadsIso8601) {
    // The offset is shared by the whole process. It is pinned to 540 minutes so that the expected
    // text does not depend on the machine's time zone.
    engine::Clock::SetLocalOffsetMinutes(9 * 60);
    // 2024-02-29 15:30:05 UTC is 2024-03-01 00:30:05 at +09:00.
    EXPECT_EQ(AuthManager::FormatLoginTime(1709220605000LL), "2024-03-01T00:30:05");
    // Reset before parsing, which only checks and normalizes text and needs no offset. The check
    // above is an EXPECT, so this line is reached even when that check fails.
    engine::Clock::ResetLocalOffset();
    EXPECT_EQ(AuthManager::ParseLoginTime("2024-03-01T00:30:05"), "2024-03-01T00:30:05");
    // The blank-separated text older settings hold reads as the same time.
    EXPECT_EQ(AuthManager::ParseLoginTime("2024-03-01 00:30:05"), "2024-03-01T00:30:05");
    // Each of these is refused outright rather than repaired: month 13 and hour 24 are out of
    // range, and a zone suffix, another separator or a leading blank breaks the fixed form.
    for (const char* bad : {"", "3/1/2024 12:30:05 AM", "2024-13-01T00:00:00", "2024-03-01_00:30:05",
                            "2024-03-01T24:00:00", "2024-03-01T00:30:05Z", "garbage", " 2024-03-01 00:30:05"}) {
        EXPECT_EQ(AuthManager::ParseLoginTime(bad), "") << bad;
    }
}

}  // namespace
