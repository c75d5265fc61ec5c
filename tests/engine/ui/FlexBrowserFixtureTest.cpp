// Flex layouts replayed from boxes a browser measured (tools/gen_flex_fixtures.py writes the
// files): seeded random trees over the whole flex subset, and named trees of behaviours that
// were once wrong. Every box must come within half a unit of the browser's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Document.h"
#include "engine/ui/Panel.h"

namespace {

constexpr float kTolerance = 0.5f;

struct Tree {
    std::string name;
    engine::Vec2 size;
    std::string xml;
    std::vector<engine::Rect> boxes;   // every element below the root, in document order
};

void PrintTo(const Tree& t, std::ostream* os) { *os << t.name; }

std::filesystem::path FixtureDir() { return std::filesystem::path(LUMARO_SOURCE_DIR) / "tests/engine/ui/fixtures/flex"; }

// The trees of one fixture file; none when it is missing or broken (the tests then say so).
std::vector<Tree> Load(const std::string& file) {
    std::ifstream in(FixtureDir() / file);
    if (!in) return {};
    std::vector<Tree> trees;
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& t : doc.at("trees")) {
            Tree tree{t.at("name").get<std::string>(), {t.at("size").at(0).get<float>(), t.at("size").at(1).get<float>()},
                      t.at("xml").get<std::string>(), {}};
            for (const auto& b : t.at("boxes"))
                tree.boxes.push_back({b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()});
            trees.push_back(std::move(tree));
        }
    } catch (const nlohmann::json::exception&) {
        return {};
    }
    return trees;
}

void Collect(const engine::ui::Element& e, std::vector<engine::Rect>& out) {
    for (std::size_t i = 0; i < e.ChildCount(); ++i) {
        out.push_back(e.RawChild(i)->Layout());
        Collect(*e.RawChild(i), out);
    }
}

std::vector<engine::Rect> LayOut(const Tree& tree) {
    engine::ui::Panel panel;
    panel.SetSize(tree.size);
    auto doc = engine::ui::DocumentLoader::Parse(tree.xml);
    EXPECT_TRUE(doc.errors.empty()) << tree.name << ": " << doc.errors.front();
    const engine::ui::Element& root = panel.AddDocument(std::move(doc.root));
    panel.UpdateLayout();
    std::vector<engine::Rect> boxes;
    Collect(root, boxes);
    return boxes;
}

bool Near(const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance && std::fabs(a.w - b.w) <= kTolerance &&
           std::fabs(a.h - b.h) <= kTolerance;
}

std::string Show(const engine::Rect& r) {
    std::ostringstream os;
    os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
    return os.str();
}

// The boxes that differ, each as "box N: toolkit {...}, browser {...}"; empty when all match.
std::vector<std::string> Differences(const Tree& tree) {
    const std::vector<engine::Rect> got = LayOut(tree);
    if (got.size() != tree.boxes.size()) return {"the document has " + std::to_string(got.size()) + " boxes"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!Near(got[i], tree.boxes[i]))
            out.push_back("box " + std::to_string(i) + ": toolkit " + Show(got[i]) + ", browser " + Show(tree.boxes[i]));
    return out;
}

// --- seeded random trees ---

class FlexBrowserRandom : public testing::TestWithParam<const char*> {};

TEST_P(FlexBrowserRandom, EveryTreeMatchesTheBrowser) {
    const std::vector<Tree> trees = Load(GetParam());
    ASSERT_GE(trees.size(), 500u) << "fixture " << GetParam() << " missing or cut short";
    std::size_t boxes = 0, wrongBoxes = 0, wrongTrees = 0;
    std::ostringstream report;
    for (const Tree& tree : trees) {
        const std::vector<std::string> diff = Differences(tree);
        boxes += tree.boxes.size();
        wrongBoxes += diff.size();
        if (diff.empty()) continue;
        // The first few in full, so a failure can be laid out again by hand.
        if (++wrongTrees <= 5)
            report << "\n" << tree.name << " (" << tree.size.x << " x " << tree.size.y << ") " << tree.xml << "\n  " << diff.front();
    }
    EXPECT_EQ(wrongTrees, 0u) << wrongTrees << " of " << trees.size() << " trees (" << wrongBoxes << " of " << boxes
                              << " boxes) differ from the browser" << report.str();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FlexBrowserRandom, testing::Values("random-0.json", "random-1.json", "random-2.json", "random-3.json"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name(info.param, std::strchr(info.param, '.'));   // "random-0.json" -> "random_0"
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// --- named trees ---

class FlexBrowserNamed : public testing::TestWithParam<Tree> {};

TEST_P(FlexBrowserNamed, MatchesTheBrowser) {
    const Tree& tree = GetParam();
    std::ostringstream report;
    for (const std::string& d : Differences(tree)) report << "\n  " << d;
    EXPECT_TRUE(report.str().empty()) << tree.xml << report.str();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FlexBrowserNamed, testing::ValuesIn(Load("named.json")), [](const testing::TestParamInfo<Tree>& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(FlexBrowserNamed, TheNamedFixtureIsThere) { EXPECT_GE(Load("named.json").size(), 19u) << "fixture named.json missing or cut short"; }

}  // namespace
