/*
 * Covers the localization tables and the static state around them: the loaded tables, the selected
 * language and the device locale override. Text is looked up by table and key in the selected
 * language, then in English, and the key itself is the last resort. Because that state outlives a
 * test, the fixture resets it on both sides. Parsing and locale mapping are checked separately,
 * without a loaded table.
 */
#include <gtest/gtest.h>

#include "engine/assets/Localization.h"
#include "engine/base/Log.h"
#include "support/LogCheck.h"

namespace engine {
namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Reset();
        // The entries cover three situations: a text in all three languages, one in English alone,
        // and BROKEN, whose value is a number. A malformed entry does not reject the table, which
        // still has to parse here.
        auto table = LocalizationTable::Parse(R"({
            "name": "Ui",
            "entries": {
                "HELLO": {"en": "Hello {0}", "ja": "こんにちは{0}", "ko": "안녕하세요 {0}"},
                "ONLY_EN": {"en": "English only"},
                "BROKEN": 5
            }})");
        ASSERT_TRUE(table);
        Localization::AddTable(std::move(*table));
    }
    void TearDown() override {
        Localization::Reset();
        Localization::SetDeviceLocaleOverride(std::nullopt);
    }
};

// Index 0 is English and is what a reset leaves selected; 1 is Japanese and 2 is Korean. The
// argument takes the place of {0} wherever the translation puts it.
TEST_F(LocalizationTest, SelectedLanguageChoosesTheText) {
    EXPECT_EQ(Localization::GetSmartString("Ui", "HELLO", {"Sora"}), "Hello Sora");
    Localization::SetSelectedLanguage(1);
    EXPECT_EQ(Localization::GetSmartString("Ui", "HELLO", {"Sora"}), "こんにちはSora");
    Localization::SetSelectedLanguage(2);
    EXPECT_EQ(Localization::SelectedLanguage(), 2);
    EXPECT_EQ(Localization::GetSmartString("Ui", "HELLO", {"Sora"}), "안녕하세요 Sora");
}

TEST_F(LocalizationTest, OutOfRangeLanguageIsRefused) {
    Log::Capture cap;
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "Localization: no language at index", 2);
    // Selecting 1 first makes the final check meaningful: a refused index must keep 1, not fall
    // back to the default 0. With three languages, 3 is the first index past the end.
    Localization::SetSelectedLanguage(1);
    Localization::SetSelectedLanguage(3);
    Localization::SetSelectedLanguage(-1);
    EXPECT_EQ(Localization::SelectedLanguage(), 1);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2u);
}

TEST_F(LocalizationTest, MissingTextFallsBackToEnglishThenToTheKey) {
    Log::Capture cap;
    // The expectations are set up before the reads that log. ONLY_EN is read twice but may warn
    // once, which together with NO_SUCH_KEY and BROKEN gives three warnings; the table that cannot
    // load is logged as an error instead.
    testsupport::ExpectLog expectOnlyEn(engine::LogLevel::Warning, "no ko text for 'ONLY_EN' in Ui, using English", 1);
    testsupport::ExpectLog expectNoKey(engine::LogLevel::Warning, "no ko text for 'NO_SUCH_KEY'", 1);
    testsupport::ExpectLog expectBroken(engine::LogLevel::Warning, "no ko text for 'BROKEN'", 1);
    testsupport::ExpectLog expectNoTable(engine::LogLevel::Error, "cannot load table NoSuchTable", 1);
    Localization::SetSelectedLanguage(2);
    EXPECT_EQ(Localization::GetString("Ui", "ONLY_EN"), "English only");
    EXPECT_EQ(Localization::GetString("Ui", "ONLY_EN"), "English only");
    EXPECT_EQ(Localization::GetString("Ui", "NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(Localization::GetString("Ui", "BROKEN"), "BROKEN");
    EXPECT_EQ(Localization::GetString("NoSuchTable", "HELLO"), "HELLO");
    // One warning per missing text, not one per read.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(cap.Contains("ONLY_EN"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);  // the table that cannot load
}

TEST(LocalizationTableParse, RejectsWhatIsNotATable) {
    std::string error;
    EXPECT_FALSE(LocalizationTable::Parse("not json", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LocalizationTable::Parse("[1,2]", &error));
    EXPECT_FALSE(LocalizationTable::Parse(R"({"name":"x"})", &error));
    // A wrong value inside an entry drops just that text: A keeps its English and loses its
    // Japanese. The error string is filled even though a table is returned, so a non-empty error
    // does not mean that parsing failed.
    auto table = LocalizationTable::Parse(R"({"entries":{"A":{"en":"a","ja":3}}})", &error);
    ASSERT_TRUE(table);
    EXPECT_NE(table->Find("A", "en"), nullptr);
    EXPECT_EQ(table->Find("A", "ja"), nullptr);
    EXPECT_NE(error.find("A/ja"), std::string::npos);
}

TEST(DeviceLanguage, MapsLocalesToTheThreeLanguages) {
    // Region and encoding suffixes are ignored and so is letter case. "jav" maps to Other, which
    // shows that the whole language code is compared and not its first two letters.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese}, {"ja", SystemLanguage::Japanese},
        {"ko-KR", SystemLanguage::Korean},         {"KO", SystemLanguage::Korean},
        {"en_US", SystemLanguage::English},        {"", SystemLanguage::English},
        {"C", SystemLanguage::English},            {"de_DE", SystemLanguage::Other},
        {"jav", SystemLanguage::Other},
    };
    for (const auto& [locale, language] : cases) {
        Localization::SetDeviceLocaleOverride(locale);
        EXPECT_EQ(Localization::DeviceLanguage(), language) << locale;
    }
    // There is no fixture here to clear the override, and leaving it set would carry into later
    // tests.
    Localization::SetDeviceLocaleOverride(std::nullopt);
}

}  // namespace
}  // namespace engine
