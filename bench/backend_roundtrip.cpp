// "updateMe" round trips on loopback against a route that does nothing on the same server.
// The ratio shows what validation and storage cost; p50/p99 latencies are reported as counters.
#include "engine/backend/Service.h"
#include "engine/backend/ServiceHost.h"
#include "engine/backend/Transport.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

using namespace engine::backend;

// One running service with its own database, one HTTP client, and the token and body that the
// timed requests reuse. The process id in the folder name keeps two simultaneous runs apart.
struct Fixture {
    std::string dir;
    std::unique_ptr<ServiceHost> host;
    std::unique_ptr<Transport> client;
    std::string token;
    std::string body;

    Fixture() {
        dir = (std::filesystem::temp_directory_path() / ("lumaro-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        ServiceOptions options;
        options.databasePath = dir + "/backend.db";
        host = std::make_unique<ServiceHost>(options);
        host->Start();
        client = MakeHttpTransport(host->BaseUrl());
        const auto reply = nlohmann::json::parse(client->Send("POST", "/v1/accounts/anonymous", "", "{}").body);
        token = reply["token"].get<std::string>();
        nlohmann::ordered_json data;
        std::vector<int> photos;
        // Sixty ids, 1001 to 1060.
        for (int i = 0; i < 60; ++i) photos.push_back(1001 + i);
        data["photoList"] = photos;
        data["currency"] = {{"101", 123456}, {"102", 789}, {"103", 12}};
        data["maxScore"] = 4200;
        data["maxFever"] = 9;
        data["gamePlayCount"] = 31;
        // Serialized once here, so building the JSON is not part of the timed round trip.
        body = nlohmann::ordered_json{{"data", data}}.dump();
    }
    ~Fixture() {
        // The order matters: the client goes while its server still exists, and the host goes
        // before the folder that holds its database is deleted.
        client.reset();
        host.reset();
        std::filesystem::remove_all(dir);
    }
};

Fixture& Shared() {
    // Declared before the fixture, so it is already capturing while the service starts and is
    // destroyed only after the service has stopped.
    static engine::Log::Capture quiet;  // keep the service's info lines out of the figures
    static Fixture fixture;
    return fixture;
}

// Both routes get the same token and body, so the two benchmarks differ only in the path.
void Run(benchmark::State& state, const std::string& path) {
    Fixture& f = Shared();
    std::vector<double> micros;
    micros.reserve(100000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto reply = f.client->Send("POST", path, f.token, f.body);
        // The clock is read before the sample is stored, so neither a growing vector nor the
        // status check counts in the latency.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (reply.status != 200) state.SkipWithError("request failed");
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // Sorted samples are picked by index: of 1,000, p50 is entry 500 and p99 entry 990. The
        // guard matters because size() - 1 would wrap around on an empty vector.
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_UpdateMe(benchmark::State& state) { Run(state, "/v1/functions/asia-northeast3/updateMe"); }
void BM_EmptyRoute(benchmark::State& state) { Run(state, "/v1/ping"); }

// Wall time is used because the client spends much of a round trip waiting, which CPU time would
// leave out.
BENCHMARK(BM_EmptyRoute)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UpdateMe)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
