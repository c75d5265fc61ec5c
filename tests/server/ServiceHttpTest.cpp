// The service over real HTTP on an ephemeral loopback port.
#include "support/BackendTestSupport.h"
#include "server/service/LocalTransport.h"
#include "server/http/ServiceHost.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include "support/LogCheck.h"

namespace server {
namespace {

using backend_test::Call;
using backend_test::NewUser;
using backend_test::TempDir;
using backend_test::UpdateData;
using backend_test::kGetMe;
using backend_test::kUpdateMe;
using nlohmann::json;

// Gives each test its own folder, database, running host and HTTP client, so no player or record
// carries over. The host runs inside the test process, which lets tests look into its store
// directly as well as through requests.
class ServiceHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the template is complete
        // before the service is given its path.
        std::ofstream(dir.File("template.json"))
            << R"({"photoList":[1001],"currency":{"101":1000,"102":50,"103":0}})";
        ServiceOptions options;
        options.databasePath = dir.File("backend.db");
        options.newPlayerTemplatePath = dir.File("template.json");
        options.remoteConfig = {{"googleVersion", "1.2.0"}};
        host = std::make_unique<ServiceHost>(options);
        ASSERT_TRUE(host->Start("127.0.0.1", 0));
        // Port 0 was asked for, so the host must report the port it really got; the client's
        // address is built from it.
        ASSERT_GT(host->Port(), 0);
        client = MakeHttpTransport(host->BaseUrl());
    }

    // Destruction runs from the bottom up: the client goes first, then the host, and the folder
    // with the open database last.
    TempDir dir;
    Log::Capture log;
    std::unique_ptr<ServiceHost> host;
    std::unique_ptr<Transport> client;
};

// Play count and remote data are not in the template, so they must come back as 0 and an empty
// list. Requests spell members like photoList, while replies spell them PhotoList.
TEST_F(ServiceHttpTest, NewPlayerGetsTheTemplateRecord) {
    auto [id, token] = NewUser(*client);
    ASSERT_FALSE(token.empty());
    // A body whose data is null is a valid read.
    auto reply = Call(*client, kGetMe, token, json{{"data", nullptr}});
    ASSERT_EQ(reply.status, 200);
    const json& result = reply.body["result"];
    EXPECT_EQ(result["Ok"], true);
    EXPECT_EQ(result["User"]["PhotoList"], json::array({1001}));
    EXPECT_EQ(result["User"]["Currency"], (json{{"101", 1000}, {"102", 50}, {"103", 0}}));
    EXPECT_EQ(result["User"]["GamePlayCount"], 0);
    EXPECT_EQ(result["User"]["RemoteData"], json::array());
}

// The saved photo list differs from the template's, so a record that was never replaced would
// show. The update's own reply has to match a later read in full, not just in the members named
// here.
TEST_F(ServiceHttpTest, UpdateReplacesTheRecordAndGetMeReadsItBack) {
    auto [id, token] = NewUser(*client);
    auto update = Call(*client, kUpdateMe, token, json{{"data", UpdateData(4321, {1001, 1005})}});
    ASSERT_EQ(update.status, 200);
    EXPECT_EQ(update.body["result"]["User"]["Currency"]["101"], 4321);
    auto read = Call(*client, kGetMe, token, nullptr);
    EXPECT_EQ(read.body["result"]["User"], update.body["result"]["User"]);
    EXPECT_EQ(read.body["result"]["User"]["PhotoList"], json::array({1001, 1005}));
    // The score comes from the UpdateData helper, not from an argument given here.
    EXPECT_EQ(read.body["result"]["User"]["MaxScore"], 500);
}

TEST_F(ServiceHttpTest, OnePlayerNeverReachesAnothersRecord) {
    auto [aliceId, alice] = NewUser(*client);
    auto [bobId, bob] = NewUser(*client);
    ASSERT_NE(aliceId, bobId);
    ASSERT_EQ(Call(*client, kUpdateMe, alice, json{{"data", UpdateData(111)}}).status, 200);

    // Bob names Alice's id in the body: the id is ignored, the token decides.
    json data = UpdateData(999);
    // The foreign id is put inside the data under two names and once more beside it, so none of
    // these places may choose the record.
    data["userId"] = aliceId;
    data["uid"] = aliceId;
    ASSERT_EQ(Call(*client, kUpdateMe, bob, json{{"data", data}, {"userId", aliceId}}).status, 200);
    // Alice still has 111, and her read, which names Bob's id, returns her own record. Bob's save
    // of 999 went to his.
    EXPECT_EQ(Call(*client, kGetMe, alice, json{{"data", {{"userId", bobId}}}}).body["result"]["User"]["Currency"]["101"], 111);
    EXPECT_EQ(Call(*client, kGetMe, bob, nullptr).body["result"]["User"]["Currency"]["101"], 999);
}

TEST_F(ServiceHttpTest, MissingOrBadTokensAreRefused) {
    auto [id, token] = NewUser(*client);
    std::string flipped = token;
    // Swapping in b when the first character is already a makes sure that the token really
    // changes.
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    // The list covers no token, one changed character, one character too few, one too many, 64
    // wrong characters, and a real user id used as a token.
    for (const std::string& bad : {std::string(), flipped, token.substr(1), token + "0", std::string(64, 'Z'), id}) {
        for (const auto& path : {kGetMe, kUpdateMe, std::string("/v1/events")}) {
            // The data would make a valid save, so the refusal comes from the token alone.
            auto reply = Call(*client, path, bad, json{{"data", UpdateData(1)}});
            // The failure message gives the token's length rather than its text.
            EXPECT_EQ(reply.status, 401) << path << " with token of length " << bad.size();
            EXPECT_EQ(reply.body["error"]["status"], "UNAUTHENTICATED");
            // 16 is the gRPC status code for UNAUTHENTICATED.
            EXPECT_EQ(reply.body["error"]["code"], 16);
        }
    }
    // The server keeps only hashes: the token text is nowhere in the database or its journal,
    // and no log line shows it.
    for (const char* file : {"backend.db", "backend.db-wal"}) {
        // In write-ahead mode recent commits can still be in the journal and not yet in the main
        // file, so both are searched while the host runs.
        std::ifstream in(dir.File(file), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(token), std::string::npos) << file;
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

// A known record is saved first and a copy of it kept. After all the refused saves it must read
// back the same, so a bad save may not write even its good members.
TEST_F(ServiceHttpTest, InvalidUpdateDataChangesNothing) {
    auto [id, token] = NewUser(*client);
    ASSERT_EQ(Call(*client, kUpdateMe, token, json{{"data", UpdateData(777)}}).status, 200);
    const json before = Call(*client, kGetMe, token, nullptr).body["result"]["User"];

    // Starts from a valid save and swaps one member, so the refusal can be traced to that member.
    auto with = [](const char* member, json value) {
        json data = UpdateData(5);
        data[member] = std::move(value);
        return data;
    };
    auto without = [](const char* member) {
        json data = UpdateData(5);
        data.erase(member);
        return data;
    };
    auto body = [](const json& data) { return json{{"data", data}}.dump(); };
    const std::string save = body(UpdateData(5));
    // Works on text because a json object cannot hold the same key twice. It puts the second copy
    // just before the original, so for maxScore the text reads "maxScore":1,"maxScore": and then
    // the old value. A member that is not in the text makes insert throw, so a misspelt name
    // cannot pass unnoticed.
    auto twice = [&](const std::string& member, const std::string& again) {
        std::string text = save;
        const auto at = text.find("\"" + member + "\":");
        return text.insert(at, again + ",");
    };
    // The numbers sit at the edges of a signed 32-bit integer: 2147483648 is one above the highest
    // and -2147483649 one below the lowest. 4294967296 would become 0 if cut to 32 bits, and
    // 3000000000 would fit just an unsigned one. The play count of -2147483648 does fit, so its
    // sign is what gets it refused.
    const std::pair<const char*, json> cases[] = {
        {"no data", nullptr},
        // A save holds the whole record the game keeps: one without a balance would drop it.
        {"no balances", with("currency", json::object())},
        {"a balance left out", with("currency", json{{"101", 5}, {"103", 3}})},
        {"statistic null", with("maxFever", nullptr)},
        {"data not an object", json::array({1, 2})},
        {"missing photoList", without("photoList")},
        {"missing currency", without("currency")},
        {"missing maxScore", without("maxScore")},
        {"missing maxFever", without("maxFever")},
        {"missing gamePlayCount", without("gamePlayCount")},
        {"photo id as text", with("photoList", json::array({"1001"}))},
        {"photo id fraction", with("photoList", json::array({1001.5}))},
        {"photo id above 32 bits", with("photoList", json::array({2147483648LL}))},
        {"photo list too long", with("photoList", json(std::vector<int>(10001, 1)))},
        {"unknown goods key", with("currency", json{{"101", 1}, {"104", 1}})},
        {"balance above 32 bits", with("currency", json{{"101", 4294967296LL}})},
        {"balance below 32 bits", with("currency", json{{"101", -2147483649LL}})},
        {"balance as text", with("currency", json{{"101", "5"}})},
        {"currency as array", with("currency", json::array({1, 2, 3}))},
        {"score as bool", with("maxScore", true)},
        {"score as float", with("maxScore", 1.25)},
        {"fever as text", with("maxFever", "7")},
        {"play count above 32 bits", with("gamePlayCount", 3000000000LL)},
        {"negative balance", with("currency", json{{"101", 5}, {"102", -1}})},
        {"negative score", with("maxScore", -1)},
        {"negative fever", with("maxFever", -3)},
        {"negative play count", with("gamePlayCount", -2147483648LL)},
        {"photo id twice", with("photoList", json::array({1001, 1002, 1001}))},
    };
    // A member named twice means nothing certain (readers keep the first or the last).
    const std::pair<const char*, std::string> texts[] = {
        {"statistic named twice", twice("maxScore", "\"maxScore\":1")},
        {"balance named twice", twice("102", "\"102\":999")},
        {"photo list named twice", twice("photoList", "\"photoList\":[]")},
        {"data named twice", "{\"data\":{}," + save.substr(1)},
        {"escaped key naming a member again", twice("gamePlayCount", "\"game\\u0050layCount\":9")},
    };
    auto refused = [&](const char* name, const std::string& text) {
        // Sends the text as it stands; parsing it into json first would merge the repeated
        // members.
        const auto reply = client->Send("POST", kUpdateMe, token, text);
        EXPECT_EQ(reply.status, 400) << name << ": " << text;
        EXPECT_EQ(json::parse(reply.body, nullptr, false)["error"]["status"], "INVALID_ARGUMENT") << name;
    };
    for (const auto& [name, data] : cases) refused(name, body(data));
    for (const auto& [name, text] : texts) refused(name, text);
    EXPECT_EQ(Call(*client, kGetMe, token, nullptr).body["result"]["User"], before);
    // Makes sure that the kept copy was the saved record and not an empty one.
    EXPECT_EQ(before["Currency"]["101"], 777);
}

TEST_F(ServiceHttpTest, WrongRegionOrNameIsNotFound) {
    auto [id, token] = NewUser(*client);
    // The token is good, so these are 404 and not 401. They try a valid name in another region, an
    // unknown name, no name, an extra segment and an unknown endpoint.
    for (const std::string path : {"/v1/functions/us-central1/getMe", "/v1/functions/asia-northeast3/deleteMe",
                                   "/v1/functions/asia-northeast3", "/v1/functions/asia-northeast3/getMe/x",
                                   "/v1/nothing"}) {
        auto reply = Call(*client, path, token, nullptr);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body["error"]["status"], "NOT_FOUND") << path;
    }
}

TEST_F(ServiceHttpTest, ConfigurationNeedsNoToken) {
    auto reply = Call(*client, "/v1/config", "", nullptr, "GET");
    ASSERT_EQ(reply.status, 200);
    // The value is the one SetUp put into remoteConfig.
    EXPECT_EQ(reply.body["values"]["googleVersion"], "1.2.0");
}

TEST(ServiceHostTest, ItsAddressOnIpv6LoopbackIsAUrlClientsCanUse) {
    testsupport::ExpectLog expectNoTemplate(engine::LogLevel::Warning, "backend: no new-player template set", 1);
    TempDir dir;
    ServiceOptions options;
    options.databasePath = dir.File("backend.db");
    ServiceHost host(options);
    // A machine may have no IPv6, so a failed start skips the test instead of failing it.
    if (!host.Start("::1", 0)) GTEST_SKIP() << "no IPv6 loopback here";
    auto reply = Call(*MakeHttpTransport(host.BaseUrl()), "/v1/config", "", nullptr, "GET");
    EXPECT_EQ(reply.status, 200) << host.BaseUrl();
}

TEST_F(ServiceHttpTest, EventsAreStoredPerUserInOrder) {
    auto [id, token] = NewUser(*client);
    auto [otherId, other] = NewUser(*client);
    json events = json::array();
    // The body names another player as "userUID": the event still carries its sender's id.
    events.push_back({{"name", "Account_Login"}, {"params", json::array({{{"name", "userUID"}, {"value", otherId}}, {{"name", "storeName"}, {"value", "None"}}})}});
    events.push_back({{"name", "AD_Success"}, {"params", json::array({{{"name", "rewardType"}, {"value", "Heart_10"}}})}});
    ASSERT_EQ(Call(*client, "/v1/events", token, json{{"events", events}}).status, 200);
    ASSERT_EQ(Call(*client, "/v1/events", other, json{{"events", json::array({{{"name", "Account_Create"}}})}}).status, 200);
    ASSERT_EQ(Call(*client, "/v1/events", token, json{{"events", json::array({{{"name", "Purchase_Photo"}}})}}).status, 200);

    // Read straight from the store of the running host, by user id.
    const auto stored = host->GetService().GetStore().Events(id);
    // Fatal on a mismatch, since the lines below index into the list.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].name, "Account_Login");
    ASSERT_EQ(stored[0].params.size(), 2u);
    // The request gave the other player's id here; what is stored is the sender's. The parameter
    // keeps its place, and the one after it is unchanged.
    EXPECT_EQ(stored[0].params[0], (std::pair<std::string, std::string>{"userUID", id}));
    EXPECT_EQ(stored[0].params[1], (std::pair<std::string, std::string>{"storeName", "None"}));
    EXPECT_EQ(stored[1].name, "AD_Success");
    // This one came in a second request, after the other player's event, and still follows the
    // first two.
    EXPECT_EQ(stored[2].name, "Purchase_Photo");
    // The other player has just the event they sent themselves; being named in someone else's adds
    // nothing.
    EXPECT_EQ(host->GetService().GetStore().Events(otherId).size(), 1u);

    // A malformed event is refused whole.
    auto bad = Call(*client, "/v1/events", token, json{{"events", json::array({{{"name", "ok"}}, {{"name", 5}}})}});
    EXPECT_EQ(bad.status, 400);
    // The first event of that batch was well formed, yet the count stays at 3: a batch is stored
    // whole or not at all.
    EXPECT_EQ(host->GetService().GetStore().Events(id).size(), 3u);
}

TEST_F(ServiceHttpTest, RefusesWebPagesOversizedAndDeeplyNestedBodies) {
    auto [id, token] = NewUser(*client);
    // Written by hand to carry an Origin header. The token is valid and the request below is the
    // same without that header, so the header alone decides between 403 and 200.
    const std::string origin = backend_test::RawHttp(
        host->Port(), "POST " + kGetMe + " HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://example.invalid\r\n"
                      "Authorization: Bearer " + token + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_NE(origin.find("403"), std::string::npos) << origin;
    EXPECT_NE(origin.find("PERMISSION_DENIED"), std::string::npos);

    const std::string plain = backend_test::RawHttp(
        host->Port(), "POST " + kGetMe + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // This also shows that a read needs no body.
    EXPECT_NE(plain.find("200 OK"), std::string::npos) << plain;

    // 300 * 1024 is 307200 digits, more than the default body limit, which this fixture leaves in
    // place.
    std::string huge = R"({"data":{"photoList":[)" + std::string(300 * 1024, '1') + "]}}";
    auto tooLarge = client->Send("POST", kUpdateMe, token, huge);
    // Both outcomes count: the server may answer 413, or close the connection while the client is
    // still sending, and then no reply arrives.
    EXPECT_TRUE(!tooLarge.reached || tooLarge.status == 413) << tooLarge.status;

    // The brackets come to just 200 characters of valid JSON, so the size limit is not what stops
    // this one.
    std::string deep = std::string(100, '[') + std::string(100, ']');
    auto deepReply = client->Send("POST", kUpdateMe, token, R"({"data":)" + deep + "}");
    EXPECT_EQ(deepReply.status, 400);
    EXPECT_NE(deepReply.body.find("INVALID_ARGUMENT"), std::string::npos);
}

TEST_F(ServiceHttpTest, DatabaseFilesAreTheOwnersAlone) {
    auto [id, token] = NewUser(*client);
    ASSERT_EQ(Call(*client, kUpdateMe, token, json{{"data", UpdateData(1)}}).status, 200);
    // SQLite keeps the -wal and -shm files beside the database while it is open in write-ahead
    // mode and normally removes them on the last close, so the check runs with the host still up.
    for (const char* file : {"backend.db", "backend.db-wal", "backend.db-shm"}) {
        struct stat info {};
        ASSERT_EQ(::stat(dir.File(file).c_str(), &info), 0) << file;
        // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
        // group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
}

TEST_F(ServiceHttpTest, RecordSurvivesARestartOfTheService) {
    auto [id, token] = NewUser(*client);
    ASSERT_EQ(Call(*client, kUpdateMe, token, json{{"data", UpdateData(2468)}}).status, 200);
    // The client goes before the host it talks to, and both are gone before the file is opened
    // again, so the value read later can come just from disk.
    client.reset();
    host.reset();
    // The second service is given no template, hence the warning. The player already has a record,
    // so none is needed.
    testsupport::ExpectLog expectNoTemplate(engine::LogLevel::Warning, "backend: no new-player template set", 1);
    ServiceOptions options;
    options.databasePath = dir.File("backend.db");
    ServiceHost again(options);
    ASSERT_TRUE(again.Start());
    auto transport = MakeHttpTransport(again.BaseUrl());
    // The old token still works after the restart, so the token's hash was kept in the file as
    // well as the record.
    EXPECT_EQ(Call(*transport, kGetMe, token, nullptr).body["result"]["User"]["Currency"]["101"], 2468);
}

}  // namespace
}  // namespace server
