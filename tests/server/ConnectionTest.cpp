// The HTTP host under clients that hold connections, trickle bytes or send bodies it must not
// buffer. A case about a deadline sets that deadline to half a second and those it could be
// mistaken for to an hour, and asserts only which deadline closed a connection, never how fast:
// no load can blur the two. The other cases keep the host's own deadlines, and every wait for what the host does at
// once is long enough that a loaded machine still sees it happen.
#include "support/BackendTestSupport.h"
#include "support/LogCheck.h"
#include "engine/base/Log.h"
#include "server/http/ServiceHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <ostream>
#include <thread>

namespace server {
namespace {

using namespace std::chrono_literals;
using backend_test::Call;
using backend_test::NewUser;
using backend_test::RawSocket;
using backend_test::TempDir;
using backend_test::UpdateData;
using backend_test::kGetMe;
using backend_test::kUpdateMe;
using engine::backend::MakeHttpTransport;
using nlohmann::json;

// The deadline a case is about, and the deadlines it must not be mistaken for.
constexpr auto kShort = 500ms;
constexpr auto kNever = std::chrono::milliseconds(1h);
// How long a test waits for what a working host does at once (an answer, a close).
constexpr auto kPatience = 30000ms;

const std::string kPing = "POST /v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";

// Every deadline an hour but `shortened`, which is half a second.
HostOptions OnlyShort(std::chrono::milliseconds HostOptions::*shortened) {
    HostOptions options;
    options.headerTimeout = options.bodyTimeout = options.idleTimeout = options.writeTimeout = kNever;
    options.*shortened = kShort;
    return options;
}

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services here start new players with an empty record.
        leftOut.Any(engine::LogLevel::Warning, "backend: no new-player template set");
        Restart({});
    }

    // A new host on the same database, treating connections as `connections` says.
    void Restart(const HostOptions& connections) {
        host.reset();
        ServiceOptions options;
        options.databasePath = dir.File("backend.db");
        options.maxBodyBytes = 4096;
        host = std::make_unique<ServiceHost>(options, connections);
        ASSERT_TRUE(host->Start());
    }

    json StoredUser(const std::string& token) {
        auto transport = MakeHttpTransport(host->BaseUrl());
        return Call(*transport, kGetMe, token, nullptr).body["result"]["User"];
    }

    TempDir dir;
    engine::Log::Capture log;
    testsupport::ExpectLogs leftOut;
    std::unique_ptr<ServiceHost> host;
};

TEST_F(ConnectionTest, SixtyFourKeptAliveClientsAreAllAnsweredTogether) {
    // The barrier below may keep early clients idle for a while on a loaded machine; the idle
    // deadline is not what this case is about.
    HostOptions patient;
    patient.idleTimeout = kNever;
    Restart(patient);
    constexpr int kClients = 64;
    std::vector<std::string> tokens;
    {
        auto transport = MakeHttpTransport(host->BaseUrl());
        for (int i = 0; i < kClients; ++i) tokens.push_back(NewUser(*transport).second);
    }
    // Every client holds its connection open while all the others are answered: a host that
    // gives each kept-alive connection a worker of a small pool never gets past the barrier.
    // The count is taken while every client waits at the barrier, before any goes on to finish
    // and close its connection.
    std::atomic<std::size_t> openTogether{0};
    std::barrier allAnswered(kClients, [&]() noexcept { openTogether = host->OpenConnections(); });
    std::atomic<int> saved{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            auto transport = MakeHttpTransport(host->BaseUrl(), {kPatience, kPatience});
            for (int round = 1; round <= 3; ++round) {
                const auto reply = Call(*transport, kUpdateMe, tokens[i], json{{"data", UpdateData(100 * i + round)}});
                if (reply.status == 200 && reply.body["result"]["User"]["Currency"]["101"] == 100 * i + round) ++saved;
                if (round == 1) allAnswered.arrive_and_wait();
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(saved, 3 * kClients);
    EXPECT_GE(openTogether, static_cast<std::size_t>(kClients));
    EXPECT_EQ(StoredUser(tokens[17])["Currency"]["101"], 1703);
}

// Clients that trickle their headers hold up nobody. The header deadline is an hour here: every
// trickler still holds its connection mid-header while the fresh clients are answered, and is
// answered itself once its header is whole.
TEST_F(ConnectionTest, TricklingSocketsDelayNobody) {
    HostOptions patient;
    patient.headerTimeout = kNever;
    patient.idleTimeout = kNever;
    Restart(patient);
    auto [id, token] = NewUser(*MakeHttpTransport(host->BaseUrl()));
    const std::string request = "POST " + kGetMe + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                                "\r\nContent-Length: 0\r\n\r\n";
    std::vector<std::unique_ptr<RawSocket>> tricklers;
    for (int i = 0; i < 8; ++i) tricklers.push_back(std::make_unique<RawSocket>(host->Port()));
    std::size_t at = 0;  // the tricklers' bytes sent so far
    for (int i = 0; i < 5; ++i) {
        // A byte more from every trickler before each fresh call.
        for (auto& s : tricklers) ASSERT_TRUE(s->Send(request.substr(at, 1))) << "byte " << at;
        ++at;
        auto fresh = MakeHttpTransport(host->BaseUrl());
        EXPECT_EQ(Call(*fresh, kGetMe, token, nullptr).status, 200) << "getMe number " << i;
    }
    for (auto& s : tricklers) {
        ASSERT_TRUE(s->Send(request.substr(at)));
        EXPECT_EQ(s->ReceiveUntil("\r\n\r\n", kPatience).substr(0, 12), "HTTP/1.1 200");
    }
}

// Which phase a connection is in, and what it sends to get there and then to end its request.
struct Phase {
    const char* name;
    std::string before;  // sent at once (a request, answered before the phase begins, when `answered`)
    bool answered;
    std::string rest;    // sent once the connections that are to close have closed
    std::string replyEnd;
};

struct DeadlineCase {
    const char* name;
    std::chrono::milliseconds HostOptions::*deadline;
    std::vector<std::string> closes;  // the phases this deadline closes
    // The phases that, waiting far longer than it, are served all the same. A connection is held
    // to the idle deadline until its first byte, so none that must be served is opened beside a
    // short idle deadline: a test thread stalled between opening and writing could lose it.
    std::vector<std::string> served;
};
void PrintTo(const DeadlineCase& c, std::ostream* out) { *out << c.name; }

class ConnectionDeadlineTest : public ConnectionTest, public ::testing::WithParamInterface<DeadlineCase> {};

// A connection in each phase at once, with one deadline shortened: it closes the connections in
// its own phases, and every other connection, however long it has waited, is served when it goes on.
TEST_P(ConnectionDeadlineTest, ClosesOnlyTheConnectionsInItsPhase) {
    const DeadlineCase& c = GetParam();
    Restart(OnlyShort(c.deadline));
    auto [id, token] = NewUser(*MakeHttpTransport(host->BaseUrl()));
    const std::string save = json{{"data", UpdateData(11)}}.dump();
    const std::string pingHead = "POST /v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string saveHead = "POST " + kUpdateMe + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                                 "\r\nContent-Length: " + std::to_string(save.size()) + "\r\n\r\n";
    const Phase phases[] = {
        {"idle before a request", "", false, kPing, "{}"},
        {"idle after a reply", kPing, true, kPing, "{}"},
        {"inside the header", pingHead, false, "Content-Length: 0\r\n\r\n", "{}"},
        {"inside the body", saveHead + save.substr(0, 8), false, save.substr(8), "}}}"},
    };
    auto find = [&](const std::string& name) {
        return *std::find_if(std::begin(phases), std::end(phases), [&](const Phase& p) { return name == p.name; });
    };
    std::vector<std::pair<Phase, std::unique_ptr<RawSocket>>> closing, serving;
    for (const auto& name : c.closes) closing.emplace_back(find(name), std::make_unique<RawSocket>(host->Port()));
    for (const auto& name : c.served) serving.emplace_back(find(name), std::make_unique<RawSocket>(host->Port()));
    for (auto& [phase, socket] : closing) ASSERT_TRUE(socket->Send(phase.before)) << phase.name;
    for (auto& [phase, socket] : serving) {
        ASSERT_TRUE(socket->Send(phase.before)) << phase.name;
        if (phase.answered) {
            ASSERT_EQ(socket->ReceiveUntil("{}", kPatience).substr(0, 12), "HTTP/1.1 200") << phase.name;
        }
    }
    for (auto& [phase, socket] : closing) EXPECT_TRUE(socket->ClosedWithin(kPatience)) << phase.name;
    for (auto& [phase, socket] : serving) {
        ASSERT_TRUE(socket->Send(phase.rest)) << phase.name;
        EXPECT_EQ(socket->ReceiveUntil(phase.replyEnd, kPatience).substr(0, 12), "HTTP/1.1 200") << phase.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deadlines, ConnectionDeadlineTest,
    ::testing::Values(DeadlineCase{"Idle", &HostOptions::idleTimeout, {"idle before a request", "idle after a reply"}, {}},
                      DeadlineCase{"Header", &HostOptions::headerTimeout, {"inside the header"},
                                   {"idle before a request", "idle after a reply", "inside the body"}},
                      DeadlineCase{"Body", &HostOptions::bodyTimeout, {"inside the body"},
                                   {"idle before a request", "idle after a reply", "inside the header"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's client keeps its connection between saves; after the host closed it as idle, the
// next save goes through on a new one.
TEST_F(ConnectionTest, ASaveAfterTheIdleDeadlineGoesThroughOnANewConnection) {
    Restart(OnlyShort(&HostOptions::idleTimeout));
    auto [id, token] = NewUser(*MakeHttpTransport(host->BaseUrl()));
    auto transport = MakeHttpTransport(host->BaseUrl());
    // The save is written as its connection opens; should this thread stall between the two for
    // longer than the idle deadline, the host rightly closes the connection first, and the save
    // is sent again.
    int first = 0;
    for (int attempt = 0; attempt < 3 && first != 200; ++attempt) {
        first = Call(*transport, kUpdateMe, token, json{{"data", UpdateData(11)}}).status;
    }
    ASSERT_EQ(first, 200);
    // Every other deadline is an hour: what closes the client's connection is the idle one.
    for (auto waited = 0ms; host->OpenConnections() > 0 && waited < kPatience; waited += 10ms) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(host->OpenConnections(), 0u);
    EXPECT_EQ(Call(*transport, kUpdateMe, token, json{{"data", UpdateData(12)}}).status, 200);
    EXPECT_EQ(StoredUser(token)["Currency"]["101"], 12);
}

TEST_F(ConnectionTest, BodiesWithoutALengthOrBeyondTheLimitAreRefusedUnread) {
    auto [id, token] = NewUser(*MakeHttpTransport(host->BaseUrl()));
    ASSERT_EQ(Call(*MakeHttpTransport(host->BaseUrl()), kUpdateMe, token, json{{"data", UpdateData(7)}}).status, 200);
    const std::string head = "POST " + kUpdateMe + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n";
    const std::string save = json{{"data", UpdateData(999)}}.dump();
    auto chunk = [](const std::string& data) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", data.size());
        return size + data + "\r\n";
    };
    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    const Case cases[] = {
        {"no length", head + "\r\n" + save, "411"},
        {"conflicting lengths", head + "Content-Length: " + std::to_string(save.size()) + "\r\nContent-Length: 5\r\n\r\n" + save, "400"},
        {"length and chunked", head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(save) + "0\r\n\r\n", "400"},
        {"length beyond the limit", head + "Content-Length: 5000\r\n\r\n" + save, "413"},
        {"chunks beyond the limit", head + "Transfer-Encoding: chunked\r\n\r\n" + chunk(save) + chunk(std::string(5000, ' ')), "413"},
        // A coding other than chunked last leaves the body's end unknown; its bytes must not be
        // read as a request of their own.
        {"a coding after chunked", head + "Transfer-Encoding: chunked, gzip\r\n\r\n" + chunk(save) + "0\r\n\r\n", "400"},
        {"identity with a length",
         head + "Transfer-Encoding: identity\r\nContent-Length: " + std::to_string(save.size()) + "\r\n\r\n" + save, "400"},
        // The parts of a chunked body that are not data are held whole until they end.
        {"a trailer field too long to keep",
         head + "Transfer-Encoding: chunked\r\n\r\n" + chunk(save) + "0\r\nX-Note: " + std::string(70000, 'a') + "\r\n\r\n", "400"},
        {"a chunk extension without end", head + "Transfer-Encoding: chunked\r\n\r\n2;" + std::string(256 * 1024, 'a'), "400"},
        {"a request smuggled after a coded body",
         "GET /v1/config HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: gzip\r\n\r\n" + head + "Content-Length: " +
             std::to_string(save.size()) + "\r\n\r\n" + save,
         "400"},
    };
    for (const auto& c : cases) {
        RawSocket s(host->Port());
        ASSERT_TRUE(s.Send(c.request)) << c.name;
        const std::string reply = s.Receive(kPatience);
        EXPECT_EQ(reply.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.name << ": " << reply;
        EXPECT_TRUE(s.ClosedWithin(kPatience)) << c.name;
    }
    // A body that streams on without a length is never read: the host answers after the header
    // and closes, so the sender is cut off long before it could fill the server's memory.
    RawSocket stream(host->Port());
    ASSERT_TRUE(stream.Send(head + "\r\n"));
    const std::string block(1 << 20, '1');
    int sentMiB = 0;
    while (sentMiB < 1024 && stream.Send(block)) ++sentMiB;
    EXPECT_LT(sentMiB, 1024);
    EXPECT_EQ(StoredUser(token)["Currency"]["101"], 7);

    // Chunked within the limit is an ordinary save.
    RawSocket chunked(host->Port());
    ASSERT_TRUE(chunked.Send(head + "Transfer-Encoding: chunked\r\n\r\n" + chunk(save) + "0\r\n\r\n"));
    EXPECT_EQ(chunked.ReceiveUntil("}}}", kPatience).substr(0, 12), "HTTP/1.1 200");
    EXPECT_EQ(StoredUser(token)["Currency"]["101"], 999);
}

TEST_F(ConnectionTest, AbsoluteFormTargetsReachTheRouteOfTheirPath) {
    const std::string authority = "127.0.0.1:" + std::to_string(host->Port());
    struct Case {
        std::string target;
        const char* status;
    };
    const Case cases[] = {
        {"http://" + authority + "/v1/config", "200"},
        {"http://" + authority + "/v1/config?from=proxy", "200"},
        {"HTTP://" + authority + "/v1/config", "200"},
        {"http://" + authority, "404"},
        {"http://" + authority + "?/v1/config", "404"},
    };
    for (const auto& c : cases) {
        RawSocket s(host->Port());
        ASSERT_TRUE(s.Send("GET " + c.target + " HTTP/1.1\r\nHost: " + authority + "\r\nConnection: close\r\n\r\n"));
        const std::string reply = s.Receive(kPatience);
        EXPECT_EQ(reply.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.target << ": " << reply;
    }
}

TEST_F(ConnectionTest, ABodyHeldBackForContinueIsAskedForOnlyWhenItWillBeRead) {
    auto [id, token] = NewUser(*MakeHttpTransport(host->BaseUrl()));
    const std::string head = "POST " + kUpdateMe + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                             "\r\nExpect: 100-continue\r\n";
    const std::string save = json{{"data", UpdateData(321)}}.dump();
    {
        // The client waits for the go-ahead before it sends the body, then gets its reply.
        RawSocket s(host->Port());
        ASSERT_TRUE(s.Send(head + "Content-Length: " + std::to_string(save.size()) + "\r\n\r\n"));
        const std::string interim = s.ReceiveUntil("\r\n\r\n", kPatience);
        EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
        ASSERT_TRUE(s.Send(save));
        EXPECT_EQ(s.ReceiveUntil("}}}", kPatience).substr(0, 12), "HTTP/1.1 200");
    }
    EXPECT_EQ(StoredUser(token)["Currency"]["101"], 321);
    {
        // A body the host refuses unread is not asked for.
        RawSocket s(host->Port());
        ASSERT_TRUE(s.Send(head + "Content-Length: 5000\r\n\r\n"));
        EXPECT_EQ(s.ReceiveUntil("\r\n\r\n", kPatience).substr(0, 12), "HTTP/1.1 413");
        EXPECT_TRUE(s.ClosedWithin(kPatience));
    }
}

TEST_F(ConnectionTest, HeadersFramedAgainstTheRulesAreRefusedAndClosed) {
    auto [id, token] = NewUser(*MakeHttpTransport(host->BaseUrl()));
    const std::string ping = "POST /v1/ping HTTP/1.1\r\n";
    const std::string body = "{}";
    const std::string length = "Content-Length: 2\r\n\r\n" + body;
    const std::string chunked = "\r\n\r\n2\r\n" + body + "\r\n0\r\n\r\n";
    struct Case {
        const char* name;
        std::string request;
        const char* status;
        bool closes;
    };
    const Case cases[] = {
        {"a lone chunked coding", ping + "Host: x\r\nTransfer-Encoding: chunked" + chunked, "200", false},
        {"chunked in capitals", ping + "Host: x\r\nTransfer-Encoding: CHUNKED" + chunked, "200", false},
        // No coding but chunked is implemented: the body could not be read as sent.
        {"gzip before chunked", ping + "Host: x\r\nTransfer-Encoding: gzip, chunked" + chunked, "501", true},
        {"identity before chunked", ping + "Host: x\r\nTransfer-Encoding: identity, chunked" + chunked, "501", true},
        {"a coding on a line of its own", ping + "Host: x\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked" + chunked, "501", true},
        {"chunked twice", ping + "Host: x\r\nTransfer-Encoding: chunked, chunked" + chunked, "400", true},
        {"chunked then a line naming gzip", ping + "Host: x\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip" + chunked, "400", true},
        {"an empty coding list", ping + "Host: x\r\nTransfer-Encoding: ,\r\n" + length, "400", true},
        {"a coding on HTTP/1.0", "POST /v1/ping HTTP/1.0\r\nTransfer-Encoding: chunked" + chunked, "400", true},
        {"a folded header line", ping + "Host: x\r\nX-Note: one\r\n two\r\n" + length, "400", true},
        {"a folded line after a tab", ping + "Host: x\r\nX-Note: one\r\n\ttwo\r\n" + length, "400", true},
        {"no Host on HTTP/1.1", ping + length, "400", true},
        {"Host twice", ping + "Host: x\r\nHost: y\r\n" + length, "400", true},
        {"no Host on HTTP/1.0", "POST /v1/ping HTTP/1.0\r\n" + length, "200", true},
        {"Authorization twice",
         "POST " + kGetMe + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\nAuthorization: Bearer " +
             std::string(64, 'a') + "\r\n" + length,
         "400", true},
        // A route asked with the wrong method is told the right one; the connection stays.
        {"a POST route asked with GET", "GET /v1/ping HTTP/1.1\r\nHost: x\r\n\r\n", "405", false},
        {"a GET route asked with POST", "POST /v1/config HTTP/1.1\r\nHost: x\r\n" + length, "405", false},
        {"a function asked with GET", "GET " + kUpdateMe + " HTTP/1.1\r\nHost: x\r\n\r\n", "405", false},
        {"no such route", "GET /v1/nothing HTTP/1.1\r\nHost: x\r\n\r\n", "404", false},
    };
    for (const auto& c : cases) {
        RawSocket s(host->Port());
        ASSERT_TRUE(s.Send(c.request)) << c.name;
        const std::string reply = s.ReceiveUntil("}", kPatience);
        EXPECT_EQ(reply.substr(0, 12).substr(9), c.status) << c.name << ": " << reply;
        if (std::string_view(c.status) == "405") {
            const char* allowed = c.request.starts_with("GET") ? "\r\nAllow: POST\r\n" : "\r\nAllow: GET\r\n";
            EXPECT_NE(reply.find(allowed), std::string::npos) << c.name << ": " << reply;
        }
        if (c.closes) {
            EXPECT_TRUE(s.ClosedWithin(kPatience)) << c.name;
        } else {
            // Still served: the next request on the same connection is answered.
            ASSERT_TRUE(s.Send(ping + "Host: x\r\n" + length)) << c.name;
            EXPECT_EQ(s.ReceiveUntil("}", kPatience).substr(0, 12), "HTTP/1.1 200") << c.name;
        }
    }
}

// The header deadline counts from the moment the host waits for a request, whatever the idle
// deadline: a header that trickles in is cut off at its own deadline, never at a per-read timeout
// (a byte arrives far more often than the deadline). The deadlines are half a second against an
// hour, so no load can blur which of them closed a connection.
TEST_F(ConnectionTest, ATricklingHeaderIsClosedAtTheHeaderDeadlineNotTheIdleOne) {
    HostOptions deadlines;
    deadlines.headerTimeout = kShort;
    deadlines.idleTimeout = kNever;
    Restart(deadlines);
    struct Case {
        const char* when;
        std::string before;  // sent and answered before the trickle starts
    };
    const Case cases[] = {{"from the accept", ""}, {"after a reply", kPing}};
    RawSocket quiet(host->Port());  // sends nothing until the tricklers are cut off
    struct Trickler {
        const char* when;
        std::unique_ptr<RawSocket> socket;
        bool cut = false;
    };
    std::vector<Trickler> tricklers;
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) {
            tricklers.push_back({c.when, std::make_unique<RawSocket>(host->Port())});
            if (!c.before.empty()) {
                ASSERT_TRUE(tricklers.back().socket->Send(c.before)) << c.when;
                ASSERT_EQ(tricklers.back().socket->ReceiveUntil("{}", kPatience).substr(0, 12), "HTTP/1.1 200") << c.when;
            }
        }
    }
    // A header that never ends, a byte to each trickler every few milliseconds, until all are cut
    // off (or, on a host without the deadline, 1500 bytes later).
    const std::string header = "POST /v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    auto uncut = [&] { return std::count_if(tricklers.begin(), tricklers.end(), [](const Trickler& t) { return !t.cut; }); };
    for (std::size_t at = 0; at < 1500 && uncut() > 0; ++at) {
        for (auto& t : tricklers) {
            if (!t.cut) t.cut = !t.socket->Send(at < header.size() ? header.substr(at, 1) : "a") || t.socket->ClosedWithin(5ms);
        }
    }
    for (const auto& t : tricklers) EXPECT_TRUE(t.cut) << t.when;
    // The quiet connection waited longer than the header deadline but sent nothing: it is held to
    // the idle deadline, and its request, when it comes, has the whole header deadline.
    ASSERT_TRUE(quiet.Send(kPing));
    EXPECT_EQ(quiet.ReceiveUntil("{}", kPatience).substr(0, 12), "HTTP/1.1 200");
}

struct CapCase {
    const char* name;
    std::size_t total;
    std::size_t perAddress;
};
void PrintTo(const CapCase& c, std::ostream* out) { *out << c.name; }

class ConnectionCapTest : public ConnectionTest, public ::testing::WithParamInterface<CapCase> {};

// Four connections fill the cap (all from one address, so either cap is met at four).
TEST_P(ConnectionCapTest, ConnectionsOverTheCapHear503AndAreClosed) {
    leftOut.Any(engine::LogLevel::Warning, "backend: turned away");
    HostOptions caps;
    caps.maxConnections = GetParam().total;
    caps.maxConnectionsPerAddress = GetParam().perAddress;
    Restart(caps);
    std::vector<std::unique_ptr<RawSocket>> served;
    for (int i = 0; i < 4; ++i) {
        served.push_back(std::make_unique<RawSocket>(host->Port()));
        // Answered: the host has taken the connection in before the next one comes.
        ASSERT_TRUE(served.back()->Send(kPing));
        ASSERT_EQ(served.back()->ReceiveUntil("{}", kPatience).substr(0, 12), "HTTP/1.1 200");
    }
    for (int i = 0; i < 3; ++i) {
        RawSocket over(host->Port());
        over.Send(kPing);
        const std::string reply = over.ReceiveUntil("}}", kPatience);
        EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 503") << reply;
        EXPECT_NE(reply.find("\r\nConnection: close\r\n"), std::string::npos) << reply;
        EXPECT_TRUE(over.ClosedWithin(kPatience));
    }
    EXPECT_EQ(host->TurnedAway(), 3u);
    // The connections within the cap are served all along; once one goes, a new one is taken in.
    ASSERT_TRUE(served[0]->Send(kPing));
    EXPECT_EQ(served[0]->ReceiveUntil("{}", kPatience).substr(0, 12), "HTTP/1.1 200");
    served.pop_back();
    for (auto waited = 0ms; host->OpenConnections() > 3 && waited < kPatience; waited += 10ms) std::this_thread::sleep_for(10ms);
    RawSocket next(host->Port());
    ASSERT_TRUE(next.Send(kPing));
    EXPECT_EQ(next.ReceiveUntil("{}", kPatience).substr(0, 12), "HTTP/1.1 200");
}

INSTANTIATE_TEST_SUITE_P(Caps, ConnectionCapTest,
                         ::testing::Values(CapCase{"ConnectionsAtOnce", 4, 100}, CapCase{"ConnectionsPerAddress", 100, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace server
