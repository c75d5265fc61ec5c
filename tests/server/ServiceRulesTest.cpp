// What the service lets a client store and create, and how its writes reach the disk.
#include "support/BackendTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/base/Log.h"
#include "server/service/Service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>
#include "support/LogCheck.h"

namespace server {
namespace {

using backend_test::TempDir;
using backend_test::UpdateData;
using backend_test::kGetMe;
using backend_test::kUpdateMe;
using nlohmann::json;

ServiceRequest Post(const std::string& path, const std::string& token, const json& body, std::string address = "10.0.0.1") {
    ServiceRequest request;
    request.method = "POST";
    request.path = path;
    if (!token.empty()) request.authorization = "Bearer " + token;
    request.sourceAddress = std::move(address);
    request.body = body.is_null() ? std::string() : body.dump();
    return request;
}

// Handles the request and hands back the parsed reply. Parsing runs with exceptions off, so a
// reply that is not JSON becomes a discarded value instead of throwing here; `status` may be null
// when the caller does not need it.
json Send(Service& service, ServiceRequest request, int* status = nullptr) {
    const ServiceResponse response = service.HandleNow(std::move(request));
    if (status) *status = response.status;
    return json::parse(response.body, nullptr, false);
}

// An object reply without a token gives "", which Post then turns into a request with no
// authorization.
std::string NewToken(Service& service) {
    return Send(service, Post("/v1/accounts/anonymous", "", nullptr)).value("token", "");
}

// A data folder whose photo records are 1001 to 1005.
void WriteContent(const TempDir& dir) {
    // The folder must exist before the loop, because an ofstream does not create directories. Each
    // stream is a temporary, so its file is flushed and closed at the end of its statement, before
    // a Service can read it.
    std::filesystem::create_directories(dir.Path() / "Data/Photo");
    for (int id = 1001; id <= 1005; ++id) {
        std::ofstream(dir.Path() / ("Data/Photo/Photo_" + std::to_string(id) + ".json")) << json{{"ID", id}, {"AlbumID", 10}}.dump();
    }
    std::ofstream(dir.File("template.json")) << R"({"photoList":[1001],"currency":{"101":10,"102":0,"103":0}})";
}

// Only names the paths; the files have to be put there by WriteContent before a Service is
// constructed from these options.
ServiceOptions WithContent(const TempDir& dir) {
    ServiceOptions options;
    options.databasePath = dir.File("backend.db");
    options.newPlayerTemplatePath = dir.File("template.json");
    options.contentFolder = dir.File("Data");
    return options;
}

// One good save is followed by refused ones, and the record read back at the end must still be the
// good one, so a refusal may not leave part of its data behind.
TEST(ServiceRulesTest, SavesOwnOnlyDistinctPhotosTheContentKnows) {
    TempDir dir;
    WriteContent(dir);
    testsupport::ExpectLog expectNoPage(engine::LogLevel::Error, "no rates page", 1);  // the content has no albums
    engine::Log::Capture log;
    Service service(WithContent(dir));
    const std::string token = NewToken(service);
    int status = 0;
    Send(service, Post(kUpdateMe, token, json{{"data", UpdateData(55, {1001, 1003, 1005})}}), &status);
    ASSERT_EQ(status, 200);

    // Ids 20000 to 29999, all outside the 1001 to 1005 of the content.
    std::vector<int> invented(10000);
    for (int i = 0; i < 10000; ++i) invented[i] = 20000 + i;
    // The first four lists start with the known id 1001, so it is the other entry, or the repeat,
    // that gets the whole save refused.
    const std::pair<const char*, std::vector<int>> refused[] = {
        {"id 0", {1001, 0}},
        {"negative id", {1001, -5}},
        {"id the content lacks", {1001, 1006}},
        {"known id twice", {1001, 1002, 1002}},
        {"ten thousand invented ids", invented},
    };
    for (const auto& [name, photos] : refused) {
        const json reply = Send(service, Post(kUpdateMe, token, json{{"data", UpdateData(1, photos)}}), &status);
        EXPECT_EQ(status, 400) << name;
        EXPECT_EQ(reply["error"]["status"], "INVALID_ARGUMENT") << name;
    }
    const json user = Send(service, Post(kGetMe, token, nullptr))["result"]["User"];
    EXPECT_EQ(user["PhotoList"], json::array({1001, 1003, 1005}));
    // The refused saves carried 1 coin, so a currency written before the photo check would show up
    // here as 1 instead of 55.
    EXPECT_EQ(user["Currency"]["101"], 55);
}

TEST(ServiceRulesTest, ContentThatCannotBeTrustedFallsBackToTheRangeCheck) {
    struct Case {
        const char* name;
        // Runs after WriteContent and before the Service is constructed, since the content is
        // judged during construction: the log is checked right after it.
        std::function<void(const TempDir&)> damage;
    };
    const Case cases[] = {
        {"a photo record without an ID", [](const TempDir& d) { std::ofstream(d.Path() / "Data/Photo/Photo_bad.json") << "{\"No\":1}"; }},
        {"no photo folder", [](const TempDir& d) { std::filesystem::remove_all(d.Path() / "Data/Photo"); }},
        {"a new player owning an unknown photo",
         [](const TempDir& d) { std::ofstream(d.File("template.json")) << R"({"photoList":[1001,4242]})"; }},
    };
    // The content has no albums, so there is no rates page either.
    testsupport::ExpectLog expectNoPage(engine::LogLevel::Error, "no rates page", testsupport::ExpectLog::AnyCount{});
    // Each case gets its own folder, so one case's damage cannot reach the next.
    for (const auto& c : cases) {
        TempDir dir;
        WriteContent(dir);
        c.damage(dir);
        engine::Log::Capture log;
        // Declared inside the loop so that the one expected line is counted for each case
        // separately, while the "no rates page" expectation above spans all of them.
        testsupport::ExpectLog expectRangeChecked(engine::LogLevel::Error, "photo ids are only range-checked", 1);
        Service service(WithContent(dir));
        EXPECT_TRUE(log.Contains("only range-checked")) << c.name;
        int status = 0;
        // No photo record has the id 4242. The save passes only because ids are no longer looked
        // up in the content; with intact content an unknown id gets 400, as in the test above.
        Send(service, Post(kUpdateMe, NewToken(service), json{{"data", UpdateData(1, {1001, 4242})}}), &status);
        EXPECT_EQ(status, 200) << c.name;
    }
}

// The template's 1001, 1002, 1001 must become 1001, 1002 when the account is made. Were the repeat
// kept, the player's own list, sent back unchanged, would be refused as holding a known id twice.
TEST(ServiceRulesTest, ANewPlayerOwnsATemplatePhotoNamedTwiceOnceAndCanSaveIt) {
    TempDir dir;
    WriteContent(dir);
    testsupport::ExpectLog expectNoPage(engine::LogLevel::Error, "no rates page", 1);  // the content has no albums
    std::ofstream(dir.File("template.json")) << R"({"photoList":[1001,1002,1001],"currency":{"101":10}})";
    engine::Log::Capture log;
    Service service(WithContent(dir));
    const std::string token = NewToken(service);
    json user = Send(service, Post(kGetMe, token, nullptr))["result"]["User"];
    EXPECT_EQ(user["PhotoList"], json::array({1001, 1002}));
    int status = 0;
    Send(service, Post(kUpdateMe, token, json{{"data", UpdateData(10, user["PhotoList"].get<std::vector<int>>())}}), &status);
    EXPECT_EQ(status, 200);
}

// Follows one address through its hour: three accounts at minute 0, a refusal at minute 15, 39
// more refusals 1 ms before the hour ends, and a new share exactly at its end. The first hour thus
// has 1 + 39 = 40 refusals, the count the log line must give, and the second hour's refusal brings
// the second "refusing" line.
TEST(ServiceRulesTest, NewAccountsAreLimitedPerAddressPerHour) {
    TempDir dir;
    engine::Log::Capture log;
    testsupport::ExpectLog expectNoTemplate(engine::LogLevel::Warning, "backend: no new-player template set", 1);
    // However many are refused, one line when an hour's refusals begin and one with their count.
    testsupport::ExpectLog expectRefusing(engine::LogLevel::Warning,
                                          "backend: refusing new accounts from 10.0.0.1: its hourly limit of 3 is reached", 2);
    testsupport::ExpectLog expectCounted(engine::LogLevel::Warning,
                                         "backend: 40 new accounts from 10.0.0.1 were refused in its last hour", 1);
    std::int64_t now = 1'700'000'000'000;
    // The lambda reads `now` by reference, so adding to the variable moves the service's clock
    // without waiting.
    engine::Clock::SetSource([&] { return now; });
    ServiceOptions options;
    options.databasePath = dir.File("backend.db");
    options.accountsPerHour = 3;
    Service service(options);
    int status = 0;
    for (int i = 0; i < 3; ++i) {
        Send(service, Post("/v1/accounts/anonymous", "", nullptr), &status);
        EXPECT_EQ(status, 200) << "account " << i;
    }
    now += 15 * 60 * 1000;
    // Calls HandleNow directly because Send drops `retryAfterSeconds`.
    const ServiceResponse refused = service.HandleNow(Post("/v1/accounts/anonymous", "", nullptr));
    EXPECT_EQ(refused.status, 429);
    // The client hears when the address's hour is over.
    EXPECT_EQ(refused.retryAfterSeconds, 45 * 60);
    const json error = json::parse(refused.body);
    EXPECT_EQ(error["error"]["code"], 8);
    EXPECT_EQ(error["error"]["status"], "RESOURCE_EXHAUSTED");
    // Another address has its own share; the first gets a new one an hour later.
    Send(service, Post("/v1/accounts/anonymous", "", nullptr, "10.0.0.2"), &status);
    EXPECT_EQ(status, 200);
    // Now 3,599,999 ms after the first accounts. The 1 ms that remains must be rounded up to a
    // whole second.
    now += 45 * 60 * 1000 - 1;
    for (int i = 0; i < 39; ++i) {
        const ServiceResponse again = service.HandleNow(Post("/v1/accounts/anonymous", "", nullptr));
        EXPECT_EQ(again.status, 429);
        EXPECT_EQ(again.retryAfterSeconds, 1) << "never 0: the client would ask again at once";
    }
    // Exactly 3,600,000 ms have passed, and the limit is already lifted at that instant. This
    // account and the two after it use up the new share of 3, so the fourth gets 429.
    now += 1;
    Send(service, Post("/v1/accounts/anonymous", "", nullptr), &status);
    EXPECT_EQ(status, 200);
    for (int i = 0; i < 2; ++i) Send(service, Post("/v1/accounts/anonymous", "", nullptr), &status);
    Send(service, Post("/v1/accounts/anonymous", "", nullptr), &status);
    EXPECT_EQ(status, 429);
    // The installed source refers to the local `now`, so it must be taken out before this test
    // returns.
    engine::Clock::SetSource(nullptr);
}

TEST(ServiceRulesTest, WritesArrivingDuringACommitShareTheNextTransaction) {
    TempDir dir;
    Store store(dir.File("backend.db"));
    // The first write holds its transaction open until the others have all been handed in.
    std::promise<void> othersQueued;
    auto queued = othersQueued.get_future().share();
    std::promise<void> firstRunning;
    std::promise<void> firstDone;
    // Needs a thread of its own: a lone write can run on its caller's thread, and this one blocks
    // until the test thread sets `othersQueued`.
    std::thread firstWriter([&] {
        store.Write([&](Store::Writer& w) {
            w.CreateUser("first", "hash-first", 1);
            firstRunning.set_value();
            queued.wait();
        }, [&](std::exception_ptr) { firstDone.set_value(); });
    });
    // The first transaction must be open before more writes are handed in; otherwise they could
    // share it, and the commit count below would not be 2.
    firstRunning.get_future().wait();

    constexpr int kWrites = 50;
    // Sized once and never resized, so the callbacks can hold a reference to it and each set their
    // own element.
    std::vector<std::promise<bool>> visible(kWrites);
    for (int i = 0; i < kWrites; ++i) {
        const std::string id = "user" + std::to_string(i);
        // Both lambdas copy `id`, because they may run after this loop pass has ended.
        store.Write([id](Store::Writer& w) { w.CreateUser(id, "hash-" + id, 2); },
                    [&store, &visible, i, id](std::exception_ptr error) {
                        // Told only once committed: another connection already sees the write.
                        visible[i].set_value(!error && store.FindByTokenHash("hash-" + id).has_value());
                    });
    }
    // One write that fails takes back only its own part of the shared transaction.
    std::promise<bool> failed;
    // The loop's first write already creates "user0" in the same transaction, so this one must
    // fail while the other 50 still commit.
    store.Write([](Store::Writer& w) { w.CreateUser("user0", "hash-user0", 3); },
                [&](std::exception_ptr error) { failed.set_value(error != nullptr); });
    // Lets the first write finish. Set any earlier, the writes above could spread over more than
    // one further commit.
    othersQueued.set_value();
    firstDone.get_future().wait();
    firstWriter.join();
    for (auto& v : visible) EXPECT_TRUE(v.get_future().get());
    EXPECT_TRUE(failed.get_future().get());
    // One commit for the first write and one for the group. The failed write is not counted: 1 +
    // 50 = 51 committed writes.
    EXPECT_EQ(store.CommitCount(), 2u);
    EXPECT_EQ(store.CommittedWrites(), kWrites + 1u);

    // Right after saves that came together, the next one still goes to the writer thread; once
    // saves come one at a time, each is committed and answered on its caller's own thread.
    auto answeredOn = [&store](const std::string& id) {
        // Reports which thread ran the completion callback. Waiting on the future before returning
        // makes the calls below strictly one after another.
        std::promise<std::thread::id> answered;
        store.Write([id](Store::Writer& w) { w.CreateUser(id, "hash-" + id, 4); },
                    [&answered](std::exception_ptr error) {
                        EXPECT_FALSE(error);
                        answered.set_value(std::this_thread::get_id());
                    });
        return answered.get_future().get();
    };
    // The order of these three calls matters: only the first directly follows the group and is
    // answered by another thread.
    EXPECT_NE(answeredOn("after-group"), std::this_thread::get_id());
    EXPECT_EQ(answeredOn("alone-1"), std::this_thread::get_id());
    EXPECT_EQ(answeredOn("alone-2"), std::this_thread::get_id());
    // The 2 earlier commits plus one for each of the three single saves.
    EXPECT_EQ(store.CommitCount(), 5u);
    EXPECT_TRUE(store.FindByTokenHash("hash-alone-2"));
}

}  // namespace
}  // namespace server
