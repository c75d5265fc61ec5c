#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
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
