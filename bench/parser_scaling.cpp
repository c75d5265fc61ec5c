// How the cost of reading outside input grows with its size: each reader the game runs on a
// file or reply (layout documents with their style sheets, labels, the content-record,
// settings, credentials and sound-data readers, localisation tables, the configuration cache
// and back-end replies), each on the shape of input that once cost the square of its size, at
// 10 KB and at 1 MB. Beside them, nlohmann's own parser on the same JSON texts (the fastest
// honest way to read them) as the peer. After the table it prints each reader's CPU time per
// byte at both sizes and their ratio, and exits non-zero when a reader's time per byte at 1 MB
// is more than twice its time per byte at 10 KB, a 1 MB input takes more than 100 ms, or a
// reader read nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/RunValues.h"
#include "engine/assets/LocalizationTable.h"
#include "engine/backend/BackendClient.h"
#include "engine/backend/Credentials.h"
#include "engine/core/JsonInput.h"
#include "engine/base/Log.h"
#include "engine/core/OrderedJson.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Document.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextMeasure.h"
#include "game/data/RecordReader.h"
#include "game/data/sound/SoundData.h"
#include "game/online/GetMeDto.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSmall = 10 << 10;
constexpr std::size_t kLarge = 1 << 20;
constexpr double kMaxGrowth = 2.0;      // time per byte at 1 MB over that at 10 KB
constexpr double kMaxLargeMs = 100.0;   // for one 1 MB input

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("lumaro-parser-scaling-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// Repeats `piece(i)` until the text reaches `bytes`, between `head` and `tail`.
std::string Grow(std::size_t bytes, const std::string& head, const std::function<std::string(int)>& piece,
                 const std::string& tail, const char* separator = ",") {
    std::string out = head;
    for (int i = 0; out.size() + tail.size() < bytes; ++i) out += (i ? separator : "") + piece(i);
    return out + tail;
}

// The smallest object: the more objects a text holds, the more a cost per object shows.
std::string SmallObject(int) { return "{}"; }

// One reader on one shape of input: the text of a size, and one read of it that says whether it
// read what the text holds.
struct Reader {
    const char* name;
    std::function<std::string(std::size_t)> make;
    std::function<bool(const std::string&)> read;
    int peerRow = -1;    // the library's own parse of the same shape
    bool peer = false;   // this is that parse, not one of our readers
    // Done once with the text before it is read and timed (a file reader's file is written
    // here, so the timed read is only the load).
    std::function<void(const std::string&)> prepare = [](const std::string&) {};
};

// Writes `text` to `name` in the bench's folder; the path written.
fs::path WriteFile(const char* name, const std::string& text) {
    const fs::path file = Folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

// Lays a layout document out on a panel as a screen does: parse, style, measure, lay out.
template <class Check>
bool LayOut(const std::string& xml, Check&& check) {
    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    panel.SetTextMeasurer(engine::ui::EstimateTextSize);
    engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(xml, "bench.xml").root);
    panel.UpdateLayout();
    return check(root);
}

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"style rules over as many elements",
         [](std::size_t n) {
             std::string elements, rules;
             for (int i = 0; elements.size() + rules.size() + 24 < n; ++i) {
                 elements += "<VisualElement class=\"e" + std::to_string(i) + "\"/>";
                 rules += ".e" + std::to_string(i) + " { padding: 1px; }\n";
             }
             return "<UI>" + elements + "<Style>" + rules + "</Style></UI>";
         },
         [](const std::string& xml) { return LayOut(xml, [](engine::ui::Element& root) { return root.ChildCount() > 10; }); }},
        {"one element with many classes",
         [](std::size_t n) {
             return Grow(n, "<UI><VisualElement name=\"many\" class=\"", [](int i) { return "c" + std::to_string(i); },
                         "\"/><Style>.c0 { padding: 1px; }</Style></UI>", " ");
         },
         [](const std::string& xml) {
             return LayOut(xml, [](engine::ui::Element& root) {
                 const auto e = root.Q("many");
                 return e && e->HasClass("c0") && e->HasClass("c1000");
             });
         }},
        {"a label of one word with no break",
         [](std::size_t n) {
             const std::string head = "<UI><Label name=\"word\" style=\"width: 600px;\" text=\"", tail = "\"/></UI>";
             return head + std::string(n - head.size() - tail.size(), 'w') + tail;
         },
         [](const std::string& xml) {
             return LayOut(xml, [](engine::ui::Element& root) {
                 const auto label = root.Q("word");
                 return label && label->Layout().h > 1000;   // broken into many lines
             });
         }},
        {"content record: an array of objects",
         [](std::size_t n) { return Grow(n, "[", SmallObject, "]"); },
         [](const std::string& text) {
             std::string error;
             const bool none = !Parvell::Manager::RecordReader::ReadPhoto(text, error);
             return none && error == "not a JSON object";   // read whole, then refused
         }, 10},
        {"settings file: an array of objects",
         [](std::size_t n) { return Grow(n, R"({"CurrentAlbum":1003,"history":[)", SmallObject, "]}"); },
         [](const std::string&) {
             return engine::SettingsStore((Folder() / "settings.json").string()).GetInt("CurrentAlbum") == 1003;
         },
         10, false, [](const std::string& text) { WriteFile("settings.json", text); }},
        {"credentials file: an array of objects",
         [](std::size_t n) {
             return Grow(n, R"({"userId":"u1","token":")" + std::string(64, 'a') + R"(","createdMs":1,"lastSignInMs":2,"history":[)",
                         SmallObject, "]}");
         },
         [](const std::string&) {
             const auto loaded = engine::backend::CredentialsFile((Folder() / "credentials.json").string()).Load();
             return loaded && loaded->userId == "u1";
         },
         10, false,
         [](const std::string& text) {
             fs::permissions(WriteFile("credentials.json", text), fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"sound data: an array of objects",
         [](std::size_t n) { return Grow(n, R"({"bgmClips":[],"sfxClips":[],"history":[)", SmallObject, "]}"); },
         [](const std::string& text) {
             engine::Log::Capture log;
             Parvell::Sound::SoundData::Parse(text, "bench");
             return log.Count(engine::LogLevel::Error) == 0;
         }, 10},
        {"localisation table: distinct keys",
         [](std::size_t n) {
             return Grow(n, R"({"name":"T","entries":{)",
                         [](int i) { return "\"key" + std::to_string(i) + R"(":{"en":"a","ja":"b"})"; }, "}}");
         },
         [](const std::string& text) {
             const auto table = engine::LocalizationTable::Parse(text);
             return table && table->Contains("key0") && table->Contains("key100");
         }, 11},
        {"configuration cache: distinct keys",
         [](std::size_t n) { return Grow(n, "{", [](int i) { return "\"k" + std::to_string(i) + "\":\"v\""; }, "}"); },
         [](const std::string& text) {
             const auto values = engine::backend::ReadConfigValues(engine::ParseJsonInput<engine::OrderedJson>(text, "cache"));
             return values.size() > 100 && values.count("k0");
         }, 11},
        {"back-end reply: distinct keys",
         [](std::size_t n) {
             return Grow(n, R"({"ok":true,"user":{"photoList":[1],"currency":{)",
                         [](int i) { return "\"" + std::to_string(i) + "\":1"; }, "}}}");
         },
         [](const std::string& text) {
             engine::backend::TransportReply reply;
             reply.reached = true;
             reply.status = 200;
             reply.body = text;
             const GetMeDto dto = GetMeDto::FromJson(engine::backend::ReadServiceReply(reply, "getMe"));
             return dto.Ok && dto.User && dto.User->Currency->size() > 100;
         }, 11},
        {"library parse: an array of objects",
         [](std::size_t n) { return Grow(n, "[", SmallObject, "]"); },
         [](const std::string& text) { return nlohmann::json::parse(text, nullptr, false).size() > 10; }, -1, true},
        {"library parse: distinct keys",
         [](std::size_t n) { return Grow(n, "{", [](int i) { return "\"k" + std::to_string(i) + "\":\"v\""; }, "}"); },
         [](const std::string& text) { return nlohmann::json::parse(text, nullptr, false).size() > 100; }, -1, true},
    };
    return readers;
}

void BM_Read(benchmark::State& state, std::size_t reader) {
    const Reader& r = Readers()[reader];
    const std::string text = r.make(static_cast<std::size_t>(state.range(0)));
    r.prepare(text);
    if (!r.read(text)) return state.SkipWithError("the reader did not read the text");
    for (auto _ : state) benchmark::DoNotOptimize(r.read(text));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

std::string RunName(std::size_t reader, std::size_t bytes) {
    return "BM_Read/" + std::to_string(reader) + "/" + std::to_string(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    for (std::size_t i = 0; i < Readers().size(); ++i)
        benchmark::RegisterBenchmark(("BM_Read/" + std::to_string(i)).c_str(), BM_Read, i)
            ->Arg(kSmall)
            ->Arg(kLarge)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Keeps each run's CPU time and counts the runs that read nothing.
    struct Reporter : benchsupport::RunValues {
        Reporter() : RunValues(CpuNanoseconds) {}
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& run : runs) errors += run.error_occurred;
            RunValues::ReportRuns(runs);
        }
        int errors = 0;
    } cpu;
    benchmark::RunSpecifiedBenchmarks(&cpu);
    fs::remove_all(Folder());

    std::printf("\nCPU time per byte (ns) at 10 KB and 1 MB, their ratio, the 1 MB time, and (JSON) the 1 MB time over\n"
                "the library's own parse of the same shape:\n");
    std::printf("  %-38s %8s %8s %6s %9s %8s\n", "input", "10 KB", "1 MB", "ratio", "1 MB ms", "/ peer");
    int failures = cpu.errors, measured = 0;
    for (std::size_t i = 0; i < Readers().size(); ++i) {
        const Reader& r = Readers()[i];
        const auto small = cpu.Value(RunName(i, kSmall)), large = cpu.Value(RunName(i, kLarge));
        if (!small || !large) continue;   // filtered out, or it read nothing (counted above)
        ++measured;
        const double perSmall = *small / static_cast<double>(r.make(kSmall).size());
        const double perLarge = *large / static_cast<double>(r.make(kLarge).size());
        const double ratio = perLarge / perSmall, largeMs = *large / 1e6;
        const bool slow = !r.peer && (ratio > kMaxGrowth || largeMs > kMaxLargeMs);
        failures += slow;
        std::string peer = "";
        if (r.peerRow >= 0)
            if (const auto p = cpu.Value(RunName(static_cast<std::size_t>(r.peerRow), kLarge)))
                peer = "x" + std::to_string(*large / *p).substr(0, 5);
        std::printf("  %-38s %8.2f %8.2f %6.2f %9.2f %8s%s\n", r.name, perSmall, perLarge, ratio, largeMs, peer.c_str(),
                    slow ? "  <- grows faster than its input" : "");
    }
    std::printf("(a reader fails above x%.0f per byte or %.0f ms at 1 MB; the library rows are the peers)\n", kMaxGrowth,
                kMaxLargeMs);
    benchmark::Shutdown();
    if (measured == 0) {
        std::printf("nothing was measured\n");
        return 1;
    }
    if (cpu.errors) std::printf("%d runs read nothing\n", cpu.errors);
    if (failures) std::printf("%d failures\n", failures);
    return failures ? 1 : 0;
}
