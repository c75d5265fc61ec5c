// The real server over loopback under load, side by side with its peers in the same run:
//   RawCommit      one SQLite single-row upsert per transaction (WAL, synchronous=NORMAL, SQLite's
//                  default checkpoints): the disk's rate for one durable save at a time
//   Ping           the route that does nothing (what the HTTP host alone costs)
//   UpdateMe       the player's save
// at 1, 4, 16 and 64 kept-alive clients; then the parts of a save on their own (the store, the
// request work), a paced 1,000 saves/s from 16 clients (p99 latency), the server's memory while a
// client streams 1 GiB without a Content-Length, and fresh requests while 256 sockets trickle.
// Each run reports the peak size of its write-ahead log (wal_peak_MB: the server's, or the raw
// peer's own), sampled every 2 ms while it runs; both pay for their checkpoints. The ratios at the
// end are what the figures are judged by; the run fails when the server's log passed 64 MB.
#include "bench/support/RunValues.h"
#include "engine/base/Log.h"
#include "server/http/ServiceHost.h"
#include "server/service/Sha256.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <thread>

#include "engine/core/OrderedJson.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxClients = 64;
const std::string kUpdatePath = "/v1/functions/asia-northeast3/updateMe";

// A kept-alive HTTP/1.1 connection that sends whole requests and reads whole replies.
class Connection {
public:
    explicit Connection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        timeval tv{5, 0};  // a server that never answers ends the run instead of hanging it
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Close();
    }
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The reply's status, 0 when the connection failed.
    int Post(const std::string& path, const std::string& token, const std::string& body, std::string* replyBody = nullptr) {
        std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        if (fd_ < 0 || ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return 0;
        return ReadReply(replyBody);
    }
    int Fd() const { return fd_; }

private:
    int ReadReply(std::string* replyBody) {
        std::size_t headerEnd;
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill()) return 0;
        }
        std::string header = buffer_.substr(0, headerEnd);
        std::transform(header.begin(), header.end(), header.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto lengthAt = header.find("content-length:");
        const std::size_t length = lengthAt == std::string::npos ? 0 : std::stoul(header.substr(lengthAt + 15));
        while (buffer_.size() < headerEnd + 4 + length) {
            if (!Fill()) return 0;
        }
        const int status = header.size() > 12 ? std::atoi(header.c_str() + 9) : 0;
        if (replyBody) *replyBody = buffer_.substr(headerEnd + 4, length);
        buffer_.erase(0, headerEnd + 4 + length);
        return status;
    }
    bool Fill() {
        char chunk[16384];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    std::string buffer_;
};

// Samples the size of one journal file while the runs go: the peak of the current run, and the
// peak over the whole process of every file it watched by name.
class JournalWatch {
public:
    JournalWatch() : sampler_([this] { Sample(); }) {}
    ~JournalWatch() {
        stop_ = true;
        sampler_.join();
    }
    // Watches `path` from now on, the run's peak starting again.
    void Watch(const std::string& path) {
        std::lock_guard lock(mutex_);
        path_ = path;
        runPeak_ = 0;
    }
    double RunPeakMB() {
        std::lock_guard lock(mutex_);
        Measure();
        return static_cast<double>(runPeak_) / (1 << 20);
    }
    double PeakMB(const std::string& path) {
        std::lock_guard lock(mutex_);
        return static_cast<double>(peaks_[path]) / (1 << 20);
    }

private:
    void Sample() {
        while (!stop_) {
            {
                std::lock_guard lock(mutex_);
                Measure();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Measure() {
        struct stat st{};
        if (path_.empty() || ::stat(path_.c_str(), &st) != 0) return;
        const auto size = static_cast<long long>(st.st_size);
        runPeak_ = std::max(runPeak_, size);
        peaks_[path_] = std::max(peaks_[path_], size);
    }
    std::mutex mutex_;
    std::string path_;
    long long runPeak_ = 0;
    std::map<std::string, long long> peaks_;
    std::atomic<bool> stop_{false};
    std::thread sampler_;
};

JournalWatch& Journal() {
    static JournalWatch watch;
    return watch;
}

std::string SaveBody(int coins) {
    engine::OrderedJson data;
    std::vector<int> photos;
    for (int i = 0; i < 60; ++i) photos.push_back(1001 + i);
    data["photoList"] = photos;
    data["currency"] = {{"101", coins}, {"102", 789}, {"103", 12}};
    data["maxScore"] = 4200;
    data["maxFever"] = 9;
    data["gamePlayCount"] = 31;
    return engine::OrderedJson{{"data", data}}.dump();
}

std::string TempFolderName(const char* what) {
    return (std::filesystem::temp_directory_path() / ("lumaro-bench-" + std::to_string(::getpid()) + "-" + what)).string();
}

std::string TempFolder(const char* what) {
    const std::filesystem::path dir = TempFolderName(what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// One server for the whole run, with a player per client.
struct Server {
    std::string dir = TempFolder("server");
    std::string journal = dir + "/backend.db-wal";
    std::unique_ptr<server::ServiceHost> host;
    std::vector<std::string> tokens;
    std::string body = SaveBody(123456);

    Server() {
        server::ServiceOptions options;
        options.databasePath = dir + "/backend.db";
        options.accountsPerHour = 0;  // the bench signs in many players from one address
        host = std::make_unique<server::ServiceHost>(options);
        host->Start();
        Connection c(host->Port());
        for (int i = 0; i < kMaxClients; ++i) {
            std::string reply;
            c.Post("/v1/accounts/anonymous", "", "{}", &reply);
            tokens.push_back(nlohmann::json::parse(reply)["token"].get<std::string>());
            c.Post(kUpdatePath, tokens.back(), body);  // the record exists before the timing starts
        }
    }
    ~Server() {
        host.reset();
        std::filesystem::remove_all(dir);
    }
};

Server& Shared() {
    static engine::Log::Capture quiet;  // keep the service's info lines out of the figures
    static Server server;
    return server;
}

void Clients(benchmark::State& state, const std::string& path) {
    Server& s = Shared();
    Connection c(s.host->Port());
    const std::string& token = s.tokens[static_cast<std::size_t>(state.thread_index())];
    auto& store = s.host->GetService().GetStore();
    const auto commits = store.CommitCount();
    const auto writes = store.CommittedWrites();
    if (state.thread_index() == 0) Journal().Watch(s.journal);
    for (auto _ : state) {
        if (c.Post(path, token, s.body) != 200) {
            state.SkipWithError("a request got no answer or failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0 && store.CommitCount() > commits) {
        // How many saves each transaction carried (group commit at work).
        state.counters["saves_per_commit"] = static_cast<double>(store.CommittedWrites() - writes) /
                                             static_cast<double>(store.CommitCount() - commits);
    }
    if (state.thread_index() == 0) state.counters["wal_peak_MB"] = Journal().RunPeakMB();
}

void BM_Ping(benchmark::State& state) { Clients(state, "/v1/ping"); }
void BM_UpdateMe(benchmark::State& state) { Clients(state, kUpdatePath); }

// The disk's limit: one durable single-row upsert per transaction, as the server would commit a
// lone save (WAL, synchronous=NORMAL, statements prepared once).
void BM_RawCommit(benchmark::State& state) {
    const std::string dir = TempFolder("raw");
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE records(user_id TEXT PRIMARY KEY, photo_list TEXT, currency TEXT,"
                     " game_play_count INTEGER, max_score INTEGER, max_fever INTEGER, updated_ms INTEGER)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin, *upsert, *commit;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO records VALUES('player', ?1, ?2, 31, 4200, 9, ?3) ON CONFLICT(user_id) DO UPDATE SET"
                       " photo_list = excluded.photo_list, currency = excluded.currency, updated_ms = excluded.updated_ms",
                       -1, &upsert, nullptr);
    const std::string photos = nlohmann::json::parse(Shared().body)["data"]["photoList"].dump();
    Journal().Watch(dir + "/raw.db-wal");
    std::int64_t n = 0;
    for (auto _ : state) {
        const std::string currency = "{\"101\":" + std::to_string(++n) + ",\"102\":789,\"103\":12}";
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, photos.data(), static_cast<int>(photos.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, currency.data(), static_cast<int>(currency.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert, 3, n);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["wal_peak_MB"] = Journal().RunPeakMB();
    for (auto* st : {begin, upsert, commit}) sqlite3_finalize(st);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

// The store alone: saves through the group-commit writer from 1 and 16 threads, no HTTP.
void BM_StoreSave(benchmark::State& state) {
    Server& s = Shared();
    auto& store = s.host->GetService().GetStore();
    const std::string hash = server::Sha256Hex(s.tokens[static_cast<std::size_t>(state.thread_index())]);
    server::PlayerRecord record;
    record.photoList = {1001, 1002, 1003};
    record.currency = {{"101", 5}, {"102", 0}, {"103", 0}};
    if (state.thread_index() == 0) Journal().Watch(s.journal);
    for (auto _ : state) {
        store.WriteAndWait([&](server::Store::Writer& w) {
            w.ReplaceRecordByTokenHash(hash, server::RecordUpdate::From(record), record, 1);
        });
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) state.counters["wal_peak_MB"] = Journal().RunPeakMB();
}

// What the service does with a save besides storing it: read and check the body, hash the token,
// make the texts of the row and the reply.
void BM_SaveRequestWork(benchmark::State& state) {
    Server& s = Shared();
    const server::RequestLimits limits;
    for (auto _ : state) {
        std::string error;
        auto record = server::ReadUpdateRequest(s.body, limits, error);
        auto update = server::RecordUpdate::From(*record);
        benchmark::DoNotOptimize(server::Sha256Hex(s.tokens[0]));
        benchmark::DoNotOptimize(server::UpdateReplyText(update, "[]"));
    }
    state.SetItemsProcessed(state.iterations());
}

// 1,000 saves a second spread over 16 clients for two seconds; latency from the moment each
// save was due, so a stalled server counts against itself.
void BM_Paced1000From16(benchmark::State& state) {
    Server& s = Shared();
    constexpr int kClients = 16;
    constexpr auto kPeriod = std::chrono::microseconds(16000);  // 62.5 saves/s per client
    constexpr int kPerClient = 125;                             // two seconds
    Journal().Watch(s.journal);
    for (auto _ : state) {
        std::vector<double> millis;
        std::mutex mutex;
        std::atomic<int> failures{0};
        const auto start = Clock::now() + std::chrono::milliseconds(50);
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&, i] {
                Connection c(s.host->Port());
                std::vector<double> mine;
                for (int k = 0; k < kPerClient; ++k) {
                    const auto due = start + kPeriod * k + std::chrono::microseconds(1000 * i);
                    std::this_thread::sleep_until(due);
                    if (c.Post(kUpdatePath, s.tokens[static_cast<std::size_t>(i)], s.body) != 200) ++failures;
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
                }
                std::lock_guard lock(mutex);
                millis.insert(millis.end(), mine.begin(), mine.end());
            });
        }
        for (auto& t : clients) t.join();
        std::sort(millis.begin(), millis.end());
        state.counters["p50_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
        state.counters["max_ms"] = millis.back();
        state.counters["failures"] = failures.load();
        state.counters["wal_peak_MB"] = Journal().RunPeakMB();
    }
}

long RssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// A client posts 1 GiB with neither a Content-Length nor chunked framing; the server's growth in
// memory (this process's RSS: the server runs inside it) while it lasts.
void BM_NoLengthStream1GiB(benchmark::State& state) {
    Server& s = Shared();
    for (auto _ : state) {
        const long before = RssKiB();
        std::atomic<long> peak{before};
        std::atomic<bool> done{false};
        std::thread sampler([&] {
            while (!done) {
                peak = std::max(peak.load(), RssKiB());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        Connection c(s.host->Port());
        const std::string header = "POST " + kUpdatePath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                   s.tokens[0] + "\r\n\r\n";
        ::send(c.Fd(), header.data(), header.size(), MSG_NOSIGNAL);
        const std::string chunk(1 << 20, '1');
        long long sent = 0;
        for (int i = 0; i < 1024; ++i) {
            const ssize_t n = ::send(c.Fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) break;  // the server closed the connection
            sent += n;
        }
        ::shutdown(c.Fd(), SHUT_WR);
        char buf[4096];
        while (::recv(c.Fd(), buf, sizeof buf, 0) > 0) {
        }
        done = true;
        sampler.join();
        state.counters["sent_MiB"] = static_cast<double>(sent) / (1 << 20);
        state.counters["rss_growth_MiB"] = static_cast<double>(peak - before) / 1024.0;
    }
}

// Fresh requests while 256 sockets trickle a header byte every half second: a host that gives
// each connection a thread of a bounded pool, with only per-read timeouts, is held by them.
void BM_FreshPingWhile256Trickle(benchmark::State& state) {
    Server& s = Shared();
    for (auto _ : state) {
        std::vector<std::unique_ptr<Connection>> tricklers;
        for (int i = 0; i < 256; ++i) tricklers.push_back(std::make_unique<Connection>(s.host->Port()));
        const std::string partial = "POST /v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        std::atomic<bool> stop{false};
        std::thread trickle([&] {
            for (std::size_t at = 0; !stop; ++at) {
                for (auto& t : tricklers) ::send(t->Fd(), at < partial.size() ? &partial[at] : "a", 1, MSG_NOSIGNAL);
                for (int i = 0; i < 50 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        double worst = 0;
        int failures = 0;
        for (int i = 0; i < 20; ++i) {
            const auto start = Clock::now();
            Connection fresh(s.host->Port());
            if (fresh.Post("/v1/ping", "", "{}") != 200) ++failures;
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        stop = true;
        trickle.join();
        state.counters["worst_ms"] = worst;
        state.counters["failures"] = failures;
    }
}

BENCHMARK(BM_RawCommit)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Ping)->Threads(1)->Threads(4)->Threads(16)->Threads(64)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_UpdateMe)->Threads(1)->Threads(4)->Threads(16)->Threads(64)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_StoreSave)->Threads(1)->Threads(16)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_SaveRequestWork)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Paced1000From16)->Iterations(1)->UseRealTime();
BENCHMARK(BM_NoLengthStream1GiB)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FreshPingWhile256Trickle)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::RunValues rates([](const auto& run) { return benchsupport::RunValues::Counter(run, "items_per_second"); });
    benchmark::RunSpecifiedBenchmarks(&rates);
    auto rate = [&](const std::string& name) { return rates.Value(name).value_or(0.0); };
    const double raw = rate("BM_RawCommit/min_time:1.000/real_time");
    if (raw <= 0) {
        std::fprintf(stderr, "the raw SQLite peer did not run: no ratio to print\n");
        return 1;
    }
    std::printf("\nraw SQLite single-row commits: %.0f/s (its WAL peaked at %.1f MB)\n", raw,
                Journal().PeakMB(TempFolderName("raw") + "/raw.db-wal"));
    for (int clients : {1, 4, 16, 64}) {
        const std::string suffix = "/min_time:1.000/real_time/threads:" + std::to_string(clients);
        const double update = rate("BM_UpdateMe" + suffix);
        const double ping = rate("BM_Ping" + suffix);
        std::printf("%2d clients: updateMe %7.0f/s  ping %7.0f/s  updateMe/raw commit %.2f  updateMe/ping %.2f\n",
                    clients, update, ping, update / raw, ping > 0 ? update / ping : 0.0);
    }
    const double serverPeak = Journal().PeakMB(Shared().journal);
    std::printf("the server's WAL peaked at %.1f MB over the whole run (limit 64 MB)\n", serverPeak);
    if (serverPeak > 64) {
        std::fprintf(stderr, "the server's WAL passed 64 MB\n");
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
