#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Document.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelRenderer.h"
#include "support/LogCheck.h"

using namespace engine::ui;

namespace {

// A document `levels` elements deep: the root, nested auto-sized containers and one text.
std::string NestedDocument(int levels) {
    std::string xml = "<UI>";
    for (int i = 2; i < levels; ++i) xml += "<VisualElement class=\"box\">";
    xml += "<Label name=\"leaf\" text=\"deep\"/>";
    for (int i = 2; i < levels; ++i) xml += "</VisualElement>";
    return xml + "<Style>.box { padding: 1px; }</Style></UI>";
}

int Depth(const Element& root) {
    int depth = 1;
    for (const Element* e = &root; e->ChildCount() > 0; e = e->RawChild(0)) ++depth;
    return depth;
}

// Every recursive walk of the toolkit: building, styling, layout, picking, drawing, tearing down.
void StyleLayOutPickAndDraw(LoadedDocument doc) {
    Panel panel;
    panel.SetSize({400, 300});
    panel.AddDocument(std::move(doc.root));
    panel.Update(1.0f / 60);
    panel.PointerDown({1, 1});
    panel.PointerUp({1, 1});
    engine::NullRenderer renderer(400, 300);
    PanelRenderer().Draw(panel, renderer);
}

TEST(DeepTree, ADocumentNestedTenThousandLevelsLoadsItsFirstLevelsAndReportsTheRest) {
    engine::Log::Capture log;
    testsupport::ExpectLog expectDeep(engine::LogLevel::Error, "Layout deep.xml:1: elements nested deeper than 256 levels", 1);
    LoadedDocument doc = DocumentLoader::Parse(NestedDocument(10'000), "deep.xml");
    EXPECT_EQ(Depth(*doc.root), DocumentLoader::kMaxDepth);
    ASSERT_EQ(doc.errors.size(), 1u);
    EXPECT_NE(doc.errors[0].find("deep.xml:1: elements nested deeper than 256 levels"), std::string::npos) << doc.errors[0];
    EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
    StyleLayOutPickAndDraw(std::move(doc));
}

TEST(DeepTree, ADocumentAtTheDepthLimitLoadsWholeAndLaysOutItsText) {
    LoadedDocument doc = DocumentLoader::Parse(NestedDocument(DocumentLoader::kMaxDepth), "limit.xml");
    EXPECT_TRUE(doc.errors.empty());
    Panel panel;
    panel.SetSize({2000, 2000});
    Element& root = panel.AddDocument(std::move(doc.root));
    panel.UpdateLayout();
    auto leaf = root.Q<Label>("leaf");
    ASSERT_TRUE(leaf);
    // One pixel of padding on each side per container around the text.
    EXPECT_FLOAT_EQ(leaf->WorldBound().x, DocumentLoader::kMaxDepth - 2);
    EXPECT_GT(leaf->Layout().w, 0);
}

// Each container asks its child for its size under a few constraints (flex base size, fit
// width, cross size, final layout); unless each answer is kept, the text at the bottom is
// measured that many times per level, doubling with every level.
TEST(DeepTree, LayingOutAFortyDeepDocumentMeasuresItsTextAFewTimes) {
    // Plain columns; rows and columns by turns, centred (fit-content widths); wrapping rows;
    // min and max sizes that clamp what the content asks.
    const char* const shapes[] = {".box { padding: 1px; }",
                                  ".box { padding: 1px; align-items: center; } .row { flex-direction: row; }",
                                  ".box { border-width: 1px; flex-direction: row; flex-wrap: wrap; align-items: flex-start; }",
                                  ".box { padding: 1px; min-width: 300px; max-height: 200px; align-items: flex-start; }",
                                  ".box { min-width: 50%; align-items: center; } .row { flex-direction: row; min-height: 20px; }"};
    for (const char* sheet : shapes) {
        SCOPED_TRACE(sheet);
        std::string xml = "<UI>";
        for (int i = 2; i < 40; ++i) xml += i % 2 ? "<VisualElement class=\"box row\">" : "<VisualElement class=\"box\">";
        xml += "<Label name=\"leaf\" text=\"deep\"/>";
        for (int i = 2; i < 40; ++i) xml += "</VisualElement>";
        xml += std::string("<Style>") + sheet + "</Style></UI>";
        Panel panel;
        panel.SetSize({400, 300});
        int measured = 0;
        panel.SetTextMeasurer([&](std::string_view text, float size, bool bold) {
            ++measured;
            return EstimateTextSize(text, size, bold);
        });
        Element& root = panel.AddDocument(DocumentLoader::Parse(xml).root);
        panel.UpdateLayout();
        EXPECT_GT(root.Q<Label>("leaf")->Layout().w, 0);
        EXPECT_LE(measured, 16) << "text measurements in one layout of 40 levels";
        measured = 0;
        root.Q<Label>("leaf")->SetText("deeper");
        panel.UpdateLayout();
        EXPECT_LE(measured, 16) << "after the text changed";
    }
}

TEST(DeepTree, SelectorsWithManyDescendantStepsMatchInTimeOnADeepTree) {
    // Every container is a .box and none is an .outer: a search that retried each way of placing
    // the twelve .box steps among 250 ancestors would never end.
    std::string xml = NestedDocument(DocumentLoader::kMaxDepth);
    const std::string sheet = "<Style>.outer .box .box .box .box .box .box .box .box .box .box .box .box Label "
                              "{ color: #ff0000; } .box .box .box .box Label { font-size: 30px; }</Style>";
    xml.insert(xml.size() - 5, sheet);
    Panel panel;
    panel.SetSize({2000, 2000});
    Element& root = panel.AddDocument(DocumentLoader::Parse(xml).root);
    panel.UpdateStyles();
    const Label& leaf = *root.Q<Label>("leaf");
    EXPECT_EQ(leaf.Resolved().FontSize(), 30);
    EXPECT_NE(leaf.Resolved().Color(), (engine::Color{1, 0, 0, 1}));
}

}  // namespace
