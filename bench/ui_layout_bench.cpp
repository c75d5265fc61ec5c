// Style and layout cost of a 500-element UI document, from scratch and for a still frame; and
// the cost per element of a deep and a wide tree beside it, which should stay in proportion:
// nested auto-sized containers must not cost more per element the deeper they go. The nested
// cases lay out 40 levels of the hardest shapes alone. The text cases lay out documents of
// labels holding every text of the game in one language (as captions, and joined into
// paragraphs) measured with the game's font, and replay the line breaking those layouts asked
// for through the line breaker and, as the peer, through the breaker it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/support/RunValues.h"
#include "engine/render/sdl/SdlTextCache.h"
#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Document.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/Panel.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The line breaker as it was before Unicode's rules (hand-made CJK ranges, breaks at spaces
// only for Latin and Korean, long words cut between code points), kept as the peer of the text
// cases: the same calls, the same measurer.
namespace oldbreaker {

using engine::text::MeasureFn;
using engine::text::TextBlock;
using engine::text::Utf8SequenceLength;

// The code point at `i` (a malformed byte reads as itself).
char32_t Decode(std::string_view s, std::size_t i, std::size_t n) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (n == 1 || i + n > s.size()) return b(0);
    if (n == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (n == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Kana, kanji, and the CJK and full-width punctuation: a line may break between any two.
bool BreaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31C0 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters a line must not start with: closing marks, stops, small kana, the length mark.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．・：；？！ー…‥」』）〕］｝〉》】〙〗〟ゝゞヽヾ々〻゛゜ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ！％），．：；？］｝｠｡｣､･ｧｨｩｪｫｬｭｮｯｰ)]}.,!?:;%";
    return kSet.find(c) != std::u32string_view::npos;
}

// Characters a line must not end with: opening brackets.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"「『（〔［｛〈《【〘〖〝（［｛｟｢([{";
    return kSet.find(c) != std::u32string_view::npos;
}

// A piece of text that stays on one line, and whether a space came before it.
struct Unit {
    std::string text;
    bool spaceBefore = false;
};

// The paragraph's break units: words (Latin, digits, Korean) and single CJK characters, with
// the punctuation that must stay with them.
std::vector<Unit> Units(std::string_view para) {
    std::vector<Unit> units;
    bool pendingSpace = false;
    char32_t last = 0;
    for (std::size_t i = 0; i < para.size();) {
        const std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(para[i]));
        const char32_t c = Decode(para, i, n);
        const std::string_view bytes = para.substr(i, n);
        i += n;
        if (c == U' ' || c == U'\t' || c == U'\r') {
            pendingSpace = true;
            continue;
        }
        const bool joins = !units.empty() && !pendingSpace &&
                           (NoBreakBefore(c) || NoBreakAfter(last) || (!BreaksAround(c) && !BreaksAround(last)));
        if (joins) {
            units.back().text += bytes;
        } else {
            units.push_back({std::string(bytes), pendingSpace && !units.empty()});
        }
        pendingSpace = false;
        last = c;
    }
    return units;
}

std::vector<std::string> BreakLines(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                                    const MeasureFn& measure) {
    const bool limited = wrap && std::isfinite(maxWidth);
    // A box sized to its text gets that width back through sums with padding and positions, a
    // hair narrower in float: the text still fits it.
    constexpr float kRoundingSlack = 0.01f;
    maxWidth += kRoundingSlack;
    auto width = [&](std::string_view s) { return measure(s, size, bold).x; };
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        for (Unit& unit : Units(para)) {
            if (line.empty() || !limited) {
                if (!line.empty() && unit.spaceBefore) line += ' ';
                line += unit.text;
            } else {
                std::string candidate = line + (unit.spaceBefore ? " " : "") + unit.text;
                if (width(candidate) <= maxWidth) {
                    line = std::move(candidate);
                    continue;
                }
                lines.push_back(std::move(line));
                line = std::move(unit.text);
            }
            // A unit wider than the whole line is cut between characters.
            while (limited && width(line) > maxWidth) {
                std::size_t cut = 0;
                for (std::size_t k = 0; k < line.size();) {
                    const std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(line[k]));
                    if (width(std::string_view(line).substr(0, k + n)) > maxWidth) break;
                    k += n;
                    cut = k;
                }
                if (cut == 0) cut = std::min(line.size(), Utf8SequenceLength(static_cast<unsigned char>(line[0])));
                if (cut >= line.size()) break;
                lines.push_back(line.substr(0, cut));
                line.erase(0, cut);
            }
        }
        lines.push_back(std::move(line));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextBlock LayOutBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap, const MeasureFn& measure) {
    TextBlock block;
    for (auto& line : BreakLines(text, size, bold, maxWidth, wrap, measure)) {
        const engine::Vec2 m = measure(line, size, bold);
        block.size.x = std::max(block.size.x, m.x);
        block.size.y += m.y;
        block.lines.push_back({std::move(line), m});
    }
    return block;
}

}  // namespace oldbreaker


// 50 rows of a label, a button with a caption, an image and six boxes: 500 elements with the
// kind of sheet a screen uses (type, class, descendant and pseudo-class rules).
std::string Layout() {
    std::ostringstream os;
    os << "<UI><Style>\n"
          ".list { flex-direction: column; padding: 10px; }\n"
          ".row { flex-direction: row; height: 60px; margin-bottom: 4px; align-items: center; }\n"
          ".row Label { font-size: 18px; color: #ffffff; flex-grow: 1; }\n"
          ".row Button { width: 120px; height: 40px; background-color: #30b040; border-radius: 8px; }\n"
          "Button:hover { opacity: 0.9; }\n"
          ".box { width: 20px; height: 20px; margin-left: 2px; background-color: #203040; }\n"
          ".row .box.on { background-color: #ffcc00; transition: background-color 0.2s ease-out; }\n"
          "#list > .row:active { opacity: 0.8; }\n"
          "</Style><VisualElement name=\"list\" class=\"list\">\n";
    for (int i = 0; i < 50; ++i) {
        os << "<VisualElement class=\"row\" name=\"row" << i << "\"><Label text=\"Album number " << i
           << "\"/><Button name=\"b\"><Label text=\"OPEN\"/></Button><Image name=\"pic\" style=\"width: 40px; height: 40px\"/>";
        for (int k = 0; k < 5; ++k) os << "<VisualElement class=\"box" << (k % 2 ? " on" : "") << "\"/>";
        os << "</VisualElement>\n";
    }
    os << "</VisualElement></UI>";
    return os.str();
}

// `levels` nested auto-sized containers (padding, a border) with a text at the bottom.
std::string DeepLayout(int levels) {
    std::ostringstream os;
    os << "<UI><Style>.box { padding: 2px; border-width: 1px; }</Style>";
    for (int i = 1; i < levels; ++i) os << "<VisualElement class=\"box\">";
    os << "<Label text=\"At the bottom\"/>";
    for (int i = 1; i < levels; ++i) os << "</VisualElement>";
    os << "</UI>";
    return os.str();
}

// One auto-sized wrapping row of `count` texts.
std::string WideLayout(int count) {
    std::ostringstream os;
    os << "<UI><VisualElement style=\"flex-direction: row; flex-wrap: wrap; align-items: flex-start\">";
    for (int i = 0; i < count; ++i) os << "<Label text=\"Item " << i << "\" style=\"margin: 2px\"/>";
    os << "</VisualElement></UI>";
    return os.str();
}

std::size_t CountElements(const engine::ui::Element& e) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < e.ChildCount(); ++i) n += CountElements(*e.RawChild(i));
    return n;
}

// Style and layout of a freshly attached tree; the per-element counter is what the ratios use.
void StyleAndLayoutFromScratch(benchmark::State& state, const std::string& xml) {
    std::unique_ptr<engine::ui::Panel> panel;
    std::size_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.reset();   // tearing down the last tree is not part of the figure
        panel = std::make_unique<engine::ui::Panel>();
        panel->SetSize({1080, 1920});
        engine::ui::Element& root = panel->AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        elements = CountElements(root);
        state.ResumeTiming();
        panel->UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["per_element"] = benchmark::Counter(static_cast<double>(elements),
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StyleAndLayoutFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, Layout()); }
BENCHMARK(BM_StyleAndLayoutFromScratch)->Unit(benchmark::kMicrosecond);

void BM_DeepFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, DeepLayout(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_DeepFromScratch)->Arg(16)->Arg(64)->Arg(250)->Unit(benchmark::kMicrosecond);

void BM_WideFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, WideLayout(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_WideFromScratch)->Arg(500)->Unit(benchmark::kMicrosecond);

// `levels` nested containers of one of the shapes a layout pass finds hardest, around one text:
// 0 plain columns, 1 rows and columns by turns with centred items (fit-content widths), 2
// wrapping rows with items at the line's start.
std::string NestedShape(int levels, int shape) {
    static const char* const sheets[] = {
        ".box { padding: 1px; }",
        ".box { padding: 1px; align-items: center; } .row { flex-direction: row; }",
        ".box { border-width: 1px; flex-direction: row; flex-wrap: wrap; align-items: flex-start; }"};
    std::ostringstream os;
    os << "<UI><Style>" << sheets[shape] << "</Style>";
    for (int i = 1; i < levels; ++i) os << (i % 2 ? "<VisualElement class=\"box row\">" : "<VisualElement class=\"box\">");
    os << "<Label name=\"leaf\" text=\"At the bottom\"/>";
    for (int i = 1; i < levels; ++i) os << "</VisualElement>";
    os << "</UI>";
    return os.str();
}

// Layout alone of a nested document: the text at the bottom changes each time, so every level
// above it is laid out again while the styles stay. Counts the text measurements per layout.
void BM_NestedLayout(benchmark::State& state) {
    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    std::size_t measured = 0;
    panel.SetTextMeasurer([&](std::string_view text, float size, bool bold) {
        ++measured;
        return engine::ui::EstimateTextSize(text, size, bold);
    });
    const int levels = static_cast<int>(state.range(0));
    engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(NestedShape(levels, static_cast<int>(state.range(1)))).root);
    panel.UpdateLayout();
    auto leaf = root.Q<engine::ui::Label>("leaf");
    bool longer = false;
    measured = 0;
    for (auto _ : state) {
        longer = !longer;
        leaf->SetText(longer ? "At the very bottom" : "At the bottom");
        panel.UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
    state.counters["levels"] = levels;
    state.counters["measures"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NestedLayout)->ArgsProduct({{40}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

void BM_NestedFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, NestedShape(40, static_cast<int>(state.range(0)))); }
BENCHMARK(BM_NestedFromScratch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ParseStyleAndLayout(benchmark::State& state) {
    const std::string xml = Layout();
    for (auto _ : state) {
        engine::ui::Panel panel;
        panel.SetSize({1080, 1920});
        engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        panel.UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
}
BENCHMARK(BM_ParseStyleAndLayout)->Unit(benchmark::kMicrosecond);

// The style pass alone over the freshly attached 500-element document: its share of the full
// figure above.
void BM_StyleFromScratch(benchmark::State& state) {
    const std::string xml = Layout();
    std::unique_ptr<engine::ui::Panel> panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.reset();
        panel = std::make_unique<engine::ui::Panel>();
        panel->SetSize({1080, 1920});
        engine::ui::Element& root = panel->AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        state.ResumeTiming();
        panel->UpdateStyles();
        benchmark::DoNotOptimize(root.Resolved());
    }
}
BENCHMARK(BM_StyleFromScratch)->Unit(benchmark::kMicrosecond);

void BM_UnchangedFrame(benchmark::State& state) {
    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    panel.AddDocument(engine::ui::DocumentLoader::Parse(Layout()).root);
    panel.Update(1.0f / 60);
    for (auto _ : state) panel.Update(1.0f / 60);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kNanosecond);

void BM_OneClassChangeFrame(benchmark::State& state) {
    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(Layout()).root);
    panel.Update(1.0f / 60);
    auto row = root.Q("row25");
    for (auto _ : state) {
        row->ToggleClass("selected");
        panel.Update(1.0f / 60);
    }
}
BENCHMARK(BM_OneClassChangeFrame)->Unit(benchmark::kMicrosecond);


// --- text cases -------------------------------------------------------------------------------

// Every text of the game in `language`, from both localisation tables.
std::vector<std::string> GameTexts(const std::string& language) {
    std::vector<std::string> texts;
    for (const char* table : {"UILocalizationTable.json", "CSVLocalizationTable.json"}) {
        std::ifstream in(std::string(LUMARO_SOURCE_DIR) + "/assets/Localization/" + table);
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("entries")) continue;
        for (const auto& [key, entry] : json["entries"].items())
            if (entry.is_object() && entry.contains(language) && entry[language].is_string())
                texts.push_back(entry[language].get<std::string>());
    }
    return texts;
}

std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (c == '\n') out += "&#10;";
        else out += c;
    }
    return out;
}

struct TextDocument {
    std::string name;
    std::string xml;
};

// Per language: each text as a caption in a 700-unit column, and the texts joined twelve at a
// time into paragraphs of a 900-unit column.
const std::vector<TextDocument>& TextDocuments() {
    static const std::vector<TextDocument> docs = [] {
        std::vector<TextDocument> out;
        for (const char* language : {"en", "ja", "ko"}) {
            const auto texts = GameTexts(language);
            std::ostringstream captions, paragraphs;
            captions << "<UI><VisualElement style=\"width: 700px; align-items: flex-start\">";
            for (const auto& t : texts) captions << "<Label style=\"font-size: 36px\" text=\"" << Escaped(t) << "\"/>";
            captions << "</VisualElement></UI>";
            paragraphs << "<UI><VisualElement style=\"width: 900px\">";
            for (std::size_t i = 0; i < texts.size(); i += 12) {
                std::string joined;
                for (std::size_t k = i; k < std::min(texts.size(), i + 12); ++k) joined += (joined.empty() ? "" : " ") + texts[k];
                paragraphs << "<Label style=\"font-size: 30px; margin-bottom: 12px\" text=\"" << Escaped(joined) << "\"/>";
            }
            paragraphs << "</VisualElement></UI>";
            if (texts.empty()) continue;
            out.push_back({std::string(language) + "_captions", captions.str()});
            out.push_back({std::string(language) + "_paragraphs", paragraphs.str()});
        }
        return out;
    }();
    return docs;
}

// The game's own measurer: SDL_ttf with the game's font, each size remembered per string.
const engine::ui::TextMeasureFn& GameMeasurer() {
    static engine::SdlTextCache cache(nullptr);
    static const engine::ui::TextMeasureFn fn = [](std::string_view text, float size, bool bold) {
        return cache.Measure(text, static_cast<int>(std::lround(size)), bold);
    };
    return fn;
}

// One call of the line breaker, as a layout makes it.
struct BreakCall {
    std::string text;
    float size;
    bool bold;
    float maxWidth;
    bool wrap;
};

// A label that notes each measurement the layout asks of it.
class RecordingLabel : public engine::ui::Label {
public:
    explicit RecordingLabel(std::vector<BreakCall>* calls) : calls_(calls) {}
    engine::Vec2 Measure(float maxWidth) const override {
        calls_->push_back(Call(maxWidth));
        return Label::Measure(maxWidth);
    }
    BreakCall Call(float maxWidth) const {
        const auto& s = Resolved();
        return {Text(), s.FontSize(), s.Keyword(engine::ui::PropertyId::FontWeight) == static_cast<int>(engine::ui::FontWeight::Bold),
                maxWidth, s.Keyword(engine::ui::PropertyId::WhiteSpace) == static_cast<int>(engine::ui::WhiteSpace::Normal)};
    }

private:
    std::vector<BreakCall>* calls_;
};

void CollectLabels(engine::ui::Element& e, std::vector<const RecordingLabel*>& out) {
    if (const auto* label = dynamic_cast<const RecordingLabel*>(&e)) out.push_back(label);
    for (std::size_t i = 0; i < e.ChildCount(); ++i) CollectLabels(*e.RawChild(i), out);
}

// The breaker calls one layout of `xml` makes, and the one per label that drawing makes.
std::vector<BreakCall> RecordBreakCalls(const std::string& xml) {
    std::vector<BreakCall> calls;
    engine::ui::DocumentLoader::RegisterType("Label", [&calls] { return std::make_unique<RecordingLabel>(&calls); });
    {
        engine::ui::Panel panel;
        panel.SetSize({1080, 1920});
        panel.SetTextMeasurer(GameMeasurer());
        engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        panel.UpdateLayout();
        std::vector<const RecordingLabel*> labels;
        CollectLabels(root, labels);
        for (const RecordingLabel* label : labels) calls.push_back(label->Call(label->Layout().w));
    }
    engine::ui::DocumentLoader::RegisterType("Label", [] { return std::make_unique<engine::ui::Label>(); });
    return calls;
}

// Style and layout of a text document from scratch, measured with the game's font.
void BM_TextDocumentFromScratch(benchmark::State& state, const TextDocument* doc) {
    std::unique_ptr<engine::ui::Panel> panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.reset();
        panel = std::make_unique<engine::ui::Panel>();
        panel->SetSize({1080, 1920});
        panel->SetTextMeasurer(GameMeasurer());
        engine::ui::Element& root = panel->AddDocument(engine::ui::DocumentLoader::Parse(doc->xml).root);
        state.ResumeTiming();
        panel->UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
}

// The breaker calls of `doc`'s layout, recorded the first time a case asks for them.
const std::vector<BreakCall>& BreakCalls(const TextDocument& doc) {
    static std::map<const TextDocument*, std::vector<BreakCall>> recorded;
    auto it = recorded.find(&doc);
    if (it == recorded.end()) it = recorded.emplace(&doc, RecordBreakCalls(doc.xml)).first;
    return it->second;
}

bool g_failed = false;   // a text run broke no lines

// The recorded breaker calls of a document, through `layOut`; a run that broke no lines fails.
template <class LayOut>
void ReplayBreaks(benchmark::State& state, const TextDocument* doc, LayOut&& layOut) {
    const std::vector<BreakCall>& calls = BreakCalls(*doc);
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const BreakCall& c : calls) lines += layOut(c.text, c.size, c.bold, c.maxWidth, c.wrap, GameMeasurer()).lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["calls"] = static_cast<double>(calls.size());
    if (lines == 0) {
        g_failed = true;
        state.SkipWithError("the text broke into no lines");
    }
}

void RegisterTextCases() {
    for (const TextDocument& doc : TextDocuments()) {
        benchmark::RegisterBenchmark(("BM_TextDocumentFromScratch/" + doc.name).c_str(), BM_TextDocumentFromScratch, &doc)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_TextBreaking/" + doc.name + "/unicode").c_str(), [&doc](benchmark::State& state) {
            ReplayBreaks(state, &doc, [](auto&&... a) { return engine::text::LayOutBlock(a...); });
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_TextBreaking/" + doc.name + "/old").c_str(), [&doc](benchmark::State& state) {
            ReplayBreaks(state, &doc, [](auto&&... a) { return oldbreaker::LayOutBlock(a...); });
        })->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterTextCases();
    if (TextDocuments().empty()) {
        std::fprintf(stderr, "no game texts were found\n");
        return 1;
    }
    // The usual table, then each shape's cost per element against the 500-element document, then
    // each text document's breaking against the old breaker's (CPU time).
    benchsupport::RunValues perElement(
        [](const benchmark::BenchmarkReporter::Run& run) -> std::optional<double> {
            if (run.run_name.str().rfind("BM_TextBreaking/", 0) == 0) return benchsupport::RunValues::CpuMicroseconds(run);
            return benchsupport::RunValues::IterationCounter("per_element")(run);
        },
        benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&perElement);
    const std::string peerName = "BM_StyleAndLayoutFromScratch";
    if (const auto peer = perElement.Value(peerName)) {
        std::printf("\ncost per element against the 500-element document (%.0f ns):\n", *peer * 1e9);
        for (const auto& name : perElement.Names()) {
            if (name.rfind("BM_TextBreaking/", 0) == 0) continue;
            const double seconds = *perElement.Value(name);
            if (name != peerName) std::printf("  %-32s %8.0f ns  x%.2f\n", name.c_str(), seconds * 1e9, seconds / *peer);
        }
    }
    std::printf("\nline breaking of each text document, against the breaker it replaced (CPU time):\n");
    for (const TextDocument& doc : TextDocuments())
        perElement.PrintRatio("BM_TextBreaking/" + doc.name + "/unicode", "BM_TextBreaking/" + doc.name + "/old", "us");
    benchmark::Shutdown();
    if (g_failed) std::printf("a text run broke no lines\n");
    return g_failed ? 1 : 0;
}
