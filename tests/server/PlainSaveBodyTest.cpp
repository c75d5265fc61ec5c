// The plain reading of a save body against the full JSON reading, on the bodies the game sends
// and on the odd ones it never does.
#include "server/service/PlainSaveBody.h"
#include "server/service/Requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace server {
namespace {

// What the JSON tree makes of the body (the reading the plain one must agree with).
std::optional<PlayerRecord> ReadThroughTree(const std::string& body, const RequestLimits& limits) {
    // Both steps demand somewhere to put a message, but the text is dropped: a refusal at either
    // step ends as an empty optional, and callers compare only that or the record.
    std::string error;
    const auto data = ReadFunctionData(body, limits, error);
    if (!data) return std::nullopt;
    return ParseUpdateData(*data, limits.record, error);
}

// A false `plain` says only that ReadPlainSaveBody returns nothing. Whether the body is then
// accepted or refused is not written in the table; the loop takes that answer from
// ReadThroughTree.
struct Case {
    const char* what;
    std::string body;
    bool plain;  // read without the tree
};

// The cases below cut and patch this text by exact spelling and position, so it must stay compact
// and keep its member order. For instance, `{"data":` is eight characters, which is why substr(8)
// starts at the inner object.
const std::string kSave =
    R"({"data":{"photoList":[1001,1002],"currency":{"101":5,"102":20,"103":3},"maxScore":500,"maxFever":7,"gamePlayCount":4}})";

// Replaces the first occurrence only, and `from` must occur in kSave: otherwise find gives npos
// and replace throws std::out_of_range. With(":500", ":-500") turns the maxScore member into
// `"maxScore":-500` and leaves the rest alone.
std::string With(const std::string& from, const std::string& to) {
    std::string body = kSave;
    body.replace(body.find(from), from.size(), to);
    return body;
}

TEST(PlainSaveBodyTest, AgreesWithTheFullReadingOnEveryBody) {
    RequestLimits limits;
    // Three leaves room for the two photos of kSave, while the list 1,2,3,4 goes one over.
    limits.record.maxPhotoIds = 3;
    // Many entries differ from kSave in one spot, so a wrong answer points at one rule. The
    // balances 2147483647 and 2147483648 sit on either side of the int32 maximum. Dropping the
    // last character of kSave reopens the outer object for an extra member; dropping two leaves
    // both objects unclosed.
    const Case cases[] = {
        {"the game's save", kSave, true},
        {"white space between every token",
         " {\n\t\"data\" : { \"photoList\" : [ 1001 , 1002 ] , \"currency\" : { \"101\" : 5 , \"102\" : 0 , \"103\" : 1 } ,"
         " \"maxScore\" : 0 ,"
         " \"maxFever\" : 0 , \"gamePlayCount\" : 0 } } \r\n",
         true},
        {"members and balances in another order",
         R"({"data":{"gamePlayCount":4,"currency":{"103":3,"101":5,"102":0},"maxFever":7,"maxScore":500,"photoList":[]}})",
         true},
        {"no photos", R"({"data":{"photoList":[],"currency":{"101":0,"102":0,"103":0},"maxScore":0,"maxFever":0,"gamePlayCount":0}})",
         true},
        // A save holds the whole record: one without a balance would take it out of the record.
        {"no balances", R"({"data":{"photoList":[],"currency":{},"maxScore":0,"maxFever":0,"gamePlayCount":0}})", false},
        {"a balance left out", With(",\"102\":20", ""), false},
        {"largest balance", With("\"101\":5", "\"101\":2147483647"), true},
        {"escaped key", With("\"maxScore\"", R"("max\u0053core")"), false},
        {"escaped goods key", With("\"101\"", R"("\u0031\u0030\u0031")"), false},
        {"member named twice", With("\"maxFever\":7", "\"maxFever\":7,\"maxFever\":8"), false},
        {"balance named twice", With("\"102\":20", "\"102\":20,\"102\":21"), false},
        {"data named twice", R"({"data":{},"data":)" + kSave.substr(8), false},
        {"balance past the 32-bit maximum", With("\"101\":5", "\"101\":2147483648"), false},
        {"huge number", With(":500", ":123456789012345678901234567890"), false},
        {"negative statistic", With(":500", ":-500"), false},
        {"negative photo id", With("1001,", "-1001,"), false},
        {"fraction", With(":500", ":500.0"), false},
        {"exponent", With(":500", ":5e2"), false},
        {"leading zero", With(":500", ":0500"), false},
        {"nested photo list", With("[1001,1002]", "[[1001],1002]"), false},
        {"extra member holding nesting", With("\"maxScore\"", R"("remoteData":[{"a":[1]}],"maxScore")"), false},
        {"extra member at the top", kSave.substr(0, kSave.size() - 1) + R"(,"more":1})", false},
        {"photo named twice", With("1001,1002", "1001,1001"), false},
        {"more photos than allowed", With("1001,1002", "1,2,3,4"), false},
        {"unknown goods", With("\"103\"", "\"104\""), false},
        {"missing statistic", With(",\"gamePlayCount\":4", ""), false},
        {"null statistic", With(":500", ":null"), false},
        {"text statistic", With(":500", ":\"500\""), false},
        {"trailing garbage", kSave + "x", false},
        {"trailing comma", With("1002]", "1002,]"), false},
        {"cut short", kSave.substr(0, kSave.size() - 2), false},
        {"empty body", "", false},
        {"data not an object", R"({"data":[1]})", false},
    };
    for (const auto& c : cases) {
        // The expectations below carry no case name of their own; this adds it to each failure
        // message.
        SCOPED_TRACE(c.what);
        const auto plain = ReadPlainSaveBody(c.body, limits);
        const auto tree = ReadThroughTree(c.body, limits);
        EXPECT_EQ(plain.has_value(), c.plain);
        // An empty plain result is not compared here, since the tree may still accept such a body.
        // A record is: if the tree refused the body, comparing it with an empty optional fails, so
        // the plain reading can't accept more than the full one.
        if (plain) {
            EXPECT_EQ(plain, tree);
        }
        // Whichever way it is read, the service stores the same record or refuses.
        std::string error;
        // Runs for every case, whatever `plain` says: both sides must be empty or hold equal
        // records. The message in `error` is not compared.
        EXPECT_EQ(ReadUpdateRequest(c.body, limits, error), tree);
    }
}

TEST(PlainSaveBodyTest, StoresBalancesInTheGoodsOrderAndKeepsTheCatalogsRule) {
    RequestLimits limits;
    // The balances arrive as 103, 102, 101 and must come out as 101, 102, 103, with the zero for
    // 102 kept as an entry. The photos arrive as 7, 3 and must not be sorted.
    const auto record = ReadPlainSaveBody(
        R"({"data":{"photoList":[7,3],"currency":{"103":1,"102":0,"101":2},"maxScore":9,"maxFever":8,"gamePlayCount":6}})",
        limits);
    // Must stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->photoList, (std::vector<std::int32_t>{7, 3}));
    EXPECT_EQ(record->currency, (std::vector<std::pair<std::string, std::int32_t>>{{"101", 2}, {"102", 0}, {"103", 1}}));
    EXPECT_EQ(record->maxScore, 9);
    EXPECT_EQ(record->maxFever, 8);
    EXPECT_EQ(record->gamePlayCount, 6);

    // A photo the content does not know is the full reading's to refuse; a body too shallow for
    // the depth limit likewise.
    limits.record.knownPhotos = std::make_shared<PhotoCatalog>(std::vector<std::int32_t>{1001});
    // The catalog holds 1001 alone, so the 1002 in kSave is what gets it refused.
    EXPECT_FALSE(ReadPlainSaveBody(kSave, limits));
    std::string error;
    EXPECT_FALSE(ReadUpdateRequest(kSave, limits, error));
    // The message has to name the offending photo, not merely report a refusal.
    EXPECT_NE(error.find("1002"), std::string::npos);
    // A fresh set of limits, without the catalog: with it, kSave would be refused for its photo
    // and the depth would go untested. kSave nests three deep (the outer object, `data`, then the
    // photo list or the balances), one more than the 2 set here.
    RequestLimits shallow;
    shallow.maxJsonDepth = 2;
    EXPECT_FALSE(ReadPlainSaveBody(kSave, shallow));
}

}  // namespace
}  // namespace server
