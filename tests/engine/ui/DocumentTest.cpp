/*
 * Checks how XML text or a layout file becomes an element tree, and that faulty input is reported
 * without losing the rest of the document. The tests parse a document, then look at the returned
 * tree, at the returned error strings, or at both. Tests that provoke errors also declare
 * beforehand which log lines they expect and how many. The expected line numbers are positions
 * inside the XML strings, so a newline added to or taken from a string shifts them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Document.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "support/FirstErrorLine.h"
#include "support/LogCheck.h"

using namespace engine::ui;

namespace {

TEST(Document, BuildsTypedElementsWithNamesClassesStylesAndTexts) {
    auto doc = DocumentLoader::Parse(R"(<ui:UI xmlns:ui="x"><ui:VisualElement name="a" class="one two" style="width: 10px; opacity: 0.5">
        <ui:Button name="b" text="Go" enabled="false"/><ui:Image name="i" src="pic.png"/><ui:Label name="l" text="안녕하세요"/>
      </ui:VisualElement></ui:UI>)", "<t>", "assets");
    EXPECT_TRUE(doc.errors.empty());
    Element& root = *doc.root;
    auto a = root.Q("a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->HasClass("one") && a->HasClass("two"));
    // No panel exists here, so these values come straight from the style attribute, before any
    // styling or layout pass.
    EXPECT_EQ(std::get<Length>(*a->Style().Find(PropertyId::Width)), Length::Px(10));
    EXPECT_EQ(*a->Style().Opacity(), 0.5f);
    auto b = root.Q<Button>("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Text(), "Go");
    EXPECT_FALSE(b->EnabledSelf());
    // The third argument of Parse is put before the relative src: "assets" and "pic.png" give
    // "assets/pic.png".
    EXPECT_EQ(root.Q<Image>("i")->Source().path, "assets/pic.png");
    EXPECT_EQ(root.Q<Label>("l")->Text(), "안녕하세요");
}

TEST(Document, BrokenXmlIsReportedWithLineAndTheReadPartLoads) {
    engine::Log::Capture cap;
    testsupport::ExpectLog expectUnknown(engine::LogLevel::Error, "Layout main.xml:4: unknown element type \"Oops\"", 1);
    testsupport::ExpectLog expectBroken(engine::LogLevel::Error, "Layout main.xml:5: XML error", 1);
    testsupport::ExpectLog expectJunk(engine::LogLevel::Error, "Layout junk.xml:1: XML error", 1);
    auto doc = DocumentLoader::Parse("<UI>\n  <VisualElement name=\"ok\"/>\n  <Label name=\"bad\" text=\"x\">\n  <Oops\n</UI>", "main.xml");
    ASSERT_TRUE(doc.root);
    EXPECT_TRUE(doc.root->Q("ok"));
    ASSERT_FALSE(doc.errors.empty());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the file name.
    EXPECT_EQ(doc.errors[0].rfind("main.xml:", 0), 0u);
    EXPECT_TRUE(cap.Contains("main.xml:"));
    auto empty = DocumentLoader::Parse("not xml at all <", "junk.xml");
    ASSERT_TRUE(empty.root) << "never a null root";
    EXPECT_FALSE(empty.errors.empty());
}

TEST(Document, BadStylesAndUnknownPartsAreReportedAndSkipped) {
    engine::Log::Capture cap;
    testsupport::ExpectLog expectColor(engine::LogLevel::Error, "Layout doc.xml:6: style: bad value \"nope\" for \"color\"", 1);
    testsupport::ExpectLog expectSize(engine::LogLevel::Error, "Layout doc.xml:6: unknown attribute \"size\"", 1);
    testsupport::ExpectLog expectWidget(engine::LogLevel::Error, "Layout doc.xml:6: unknown element type \"Widget\"", 1);
    testsupport::ExpectLog expectWidth(engine::LogLevel::Error, "Style sheet doc.xml:4: bad value \"wide\" for \"width\"", 1);
    auto doc = DocumentLoader::Parse("<UI>\n<Style>\n.a { opacity: 0.5; }\n.b { width: wide; }\n</Style>\n"
                                     "<Widget name=\"w\" style=\"height: 5px; color: nope\" size=\"3\"/>\n</UI>",
                                     "doc.xml");
    // An element of unknown type is still built and can be found by name. It keeps the valid
    // height from its style attribute although the color next to it was refused.
    ASSERT_TRUE(doc.root->Q("w"));
    EXPECT_TRUE(doc.root->Q("w")->Style().Has(PropertyId::Height));
    std::string all;
    for (const auto& e : doc.errors) all += e + "\n";
    EXPECT_NE(all.find("doc.xml:4:"), std::string::npos) << all;   // bad width in the inline sheet
    EXPECT_NE(all.find("doc.xml:6: unknown element type"), std::string::npos) << all;
    EXPECT_NE(all.find("doc.xml:6: style"), std::string::npos) << all;
    EXPECT_NE(all.find("unknown attribute \"size\""), std::string::npos) << all;
}

TEST(Document, LoadsLayoutFilesWithTheirStyleSheets) {
    const auto dir = std::filesystem::temp_directory_path() / "ui_doc_test";
    std::filesystem::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before LoadFile reads them.
    std::ofstream(dir / "view.xml") << R"(<UI><Style src="view.css"/><VisualElement name="box" class="big"/></UI>)";
    std::ofstream(dir / "view.css") << ".big { height: 42px; }";
    Panel panel;
    Element& root = panel.AddDocument(DocumentLoader::LoadFile((dir / "view.xml").string()).root);
    panel.UpdateLayout();
    EXPECT_FLOAT_EQ(root.Q("box")->Layout().h, 42);
    engine::Log::Capture cap;
    testsupport::ExpectLog expectUnreadable(engine::LogLevel::Error, "nope.xml: cannot be read", 1);
    auto missing = DocumentLoader::LoadFile((dir / "nope.xml").string());
    EXPECT_TRUE(missing.root);
    EXPECT_TRUE(cap.Contains("nope.xml"));
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

using testsupport::FirstErrorLine;

TEST(Document, ErrorLinesOfTagsInlineSheetsAndTheLastLineOfALargeDocument) {
    engine::Log::Capture cap;
    // Five of the six rows log a layout error, and the one with the bad width logs a style sheet
    // error instead.
    testsupport::ExpectLog expectLayout(engine::LogLevel::Error, "Layout d.xml:", testsupport::ExpectLog::AnyCount{});
    testsupport::ExpectLog expectSheet(engine::LogLevel::Error, "Style sheet d.xml:", 1);
    struct Row {
        std::string xml;
        int line;
    };
    std::string big = "<UI>\n";
    constexpr int kElements = 10000;
    for (int i = 0; i < kElements; ++i) big += "<VisualElement/>\n";
    const Row rows[] = {
        {"<UI><Widget/></UI>", 1},
        {"<UI>\r\n<VisualElement/>\r\n<Widget/>\r\n</UI>", 3},
        {"<UI>\n<Style>\n.a { opacity: 1; }\n\n.b { width: wide; }\n</Style>\n</UI>", 5},
        {"<UI>\n<VisualElement\n  size=\"3\"/>\n</UI>", 2},   // an attribute reports its element's line
        {big + "<Widget/>\n</UI>", kElements + 2},
        {big + "<VisualElement>\n</UI>", kElements + 3},   // the XML error where the input ends
    };
    // The message is cut to 60 characters because two of the rows are documents of ten thousand
    // lines.
    for (const auto& r : rows)
        EXPECT_EQ(FirstErrorLine(DocumentLoader::Parse(r.xml, "d.xml").errors, "d.xml"), r.line) << r.xml.substr(0, 60);
}

}  // namespace
