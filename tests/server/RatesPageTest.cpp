// The gacha-rate page: figures from the content, every content text escaped, one page per language.
#include "support/BackendTestSupport.h"
#include "server/rules/RatesPage.h"
#include "server/http/ServiceHost.h"
#include "support/LogCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace server {
namespace {

using backend_test::RawHttp;
using backend_test::TempDir;

// The values are rounded to four decimals, not cut: 5.0 / 30 is 0.16666..., which must read
// 0.1667. Zeros at the end go, and so does a bare decimal point, so 100 stays 100 and 2.5 stays
// 2.5. The last two cases round to zero from either side; the negative one must not come out as
// -0.
TEST(RatesPageTest, PercentagesKeepFourDecimalsWithoutTrailingZeros) {
    const std::pair<double, const char*> cases[] = {{100, "100"},     {95, "95"},         {2.5, "2.5"},
                                                    {100.0 / 3, "33.3333"}, {5.0 / 30, "0.1667"}, {0, "0"},
                                                    {0.00001, "0"},   {-0.00001, "0"}};
    for (const auto& [percent, text] : cases) EXPECT_EQ(PercentText(percent), text) << percent;
}

// All five special characters appear in one input. The ampersand is the delicate one: it has to be
// replaced before the others or in a single pass, or the ampersands of freshly written entities
// would be escaped again.
TEST(RatesPageTest, HtmlEscapeCoversMarkupAndQuotes) {
    EXPECT_EQ(HtmlEscape(R"(<b a="1">Tom & 'Jo'</b>)"), "&lt;b a=&quot;1&quot;&gt;Tom &amp; &#39;Jo&#39;&lt;/b&gt;");
    // Bytes outside ASCII pass through as they are, which suits a page served as UTF-8.
    EXPECT_EQ(HtmlEscape("カフェ"), "カフェ");
}

// A content folder of two albums: album 1 with two common gacha photos, one rare and a mission
// photo; album 2 with one common gacha photo. Photo 105 names an album there is no record of, and
// the last record repeats photo 101.
class RatesPageHttpTest : public ::testing::Test {
protected:
    // Everything is on disk before the host is built, so the tests do not depend on when the
    // service reads its content. A fatal failure in here keeps the test body from running.
    void SetUp() override {
        // The options below name no new-player template, which is what this warning is about.
        leftOut.Any(engine::LogLevel::Warning, "no new-player template set");
        namespace fs = std::filesystem;
        const fs::path data = dir.Path() / "Data";
        fs::create_directories(data / "Photo");
        fs::create_directories(data / "Album");
        // The localization folder sits beside Data, not inside it, although the service is told
        // just the Data folder. Moving it would lose the texts the tests look for.
        fs::create_directories(dir.Path() / "Localization");
        // The temporary stream is closed at the end of the statement, so each file is complete
        // before the next step. A file that cannot be opened gives no error here, so the folders
        // have to exist first.
        auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
        write(data / "Album/Album_1.json", R"({"ID": 1, "Name": 11})");
        write(data / "Album/Album_2.json", R"({"ID": 2, "Name": 21})");
        const char* photos[] = {
            R"({"ID": 101, "AlbumID": 1, "Grade": "Common", "Title": 1011, "CollectionMethod": "Gacha"})",
            R"({"ID": 102, "AlbumID": 1, "Grade": "Common", "Title": 1021, "CollectionMethod": "Gacha"})",
            R"({"ID": 103, "AlbumID": 1, "Grade": "Rare", "Title": 1031, "CollectionMethod": "Gacha"})",
            R"({"ID": 104, "AlbumID": 1, "Grade": "Epic", "Title": 1041, "CollectionMethod": "Mission"})",
            R"({"ID": 105, "AlbumID": 9, "Grade": "Common", "Title": 1051, "CollectionMethod": "Gacha"})",
            R"({"ID": 201, "AlbumID": 2, "Grade": "Common", "Title": 2011, "CollectionMethod": "Gacha"})",
            // A repeated id: the game keeps the first record of it.
            R"({"ID": 101, "AlbumID": 2, "Grade": "Common", "Title": 2011, "CollectionMethod": "Gacha"})",
        };
        int n = 0;
        // Files are numbered by position, not by photo id: the first 101 is in Photo_1.json and
        // its repeat in Photo_7.json, so the first record comes earlier by name as well as by
        // number.
        for (const char* photo : photos) write(data / ("Photo/Photo_" + std::to_string(++n) + ".json"), photo);
        // Some texts are left out on purpose: album 2 and its photo have no Japanese, which
        // exercises the fallback to English. The backslashes stay in the raw string as JSON
        // escapes, so the album name decodes to one with plain quotes.
        write(dir.Path() / "Localization/CSVLocalizationTable.json", R"({"name": "CSVLocalizationTable", "entries": {
            "11": {"en": "Ann <script>alert(\"x\")</script>", "ja": "アン"},
            "21": {"en": "Bo & 'Co'"},
            "1011": {"en": "Dawn", "ja": "夜明け"}, "1021": {"en": "Dusk"}, "1031": {"en": "Noon"}, "2011": {"en": "Rain"}}})");
        // The {0} takes the coin's name, giving "Coin Gacha" in English and the same without a
        // space in Japanese. GRADE_RARE has no entry, so its key is what the page shows.
        write(dir.Path() / "Localization/UILocalizationTable.json", R"({"name": "UILocalizationTable", "entries": {
            "GACHA": {"en": "{0} Gacha", "ja": "{0}ガチャ"}, "COIN": {"en": "Coin", "ja": "コイン"},
            "GRADE_COMMON": {"en": "Common", "ja": "コモン"}}})");
        ServiceOptions options;
        options.databasePath = dir.File("backend.db");
        options.contentFolder = data.string();
        host = std::make_unique<ServiceHost>(options);
        // Port 0 lets the system pick a free port, which Get then asks the host for.
        ASSERT_TRUE(host->Start("127.0.0.1", 0));
    }
    // Returns the raw reply, status line and headers included, so tests can check those too. The
    // headers argument is spliced in as it is, so each header in it must end with CRLF.
    std::string Get(const std::string& path, const std::string& headers = "") {
        return RawHttp(host->Port(), "GET " + path + " HTTP/1.1\r\nHost: x\r\n" + headers + "Connection: close\r\n\r\n");
    }

    // Members are destroyed in reverse order, so the host is gone before the log capture and the
    // folder that holds its database.
    TempDir dir;
    engine::Log::Capture log;
    testsupport::ExpectLogs leftOut;
    std::unique_ptr<ServiceHost> host;
};

TEST_F(RatesPageHttpTest, ListsEachGachasGradesAndPhotosWithTheirRates) {
    const std::string page = Get("/rates/en");
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    ASSERT_EQ(page.rfind("HTTP/1.1 200", 0), 0u) << page.substr(0, 200);
    EXPECT_NE(page.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
    // Coin gacha: every common gacha photo of a known album, a third each.
    EXPECT_NE(page.find("<h2>Coin Gacha</h2>"), std::string::npos);
    // The coin gacha draws one grade here, so that grade has the whole 100%.
    EXPECT_NE(page.find("<tr data-grade=\"Common\"><td>Common</td><td class=\"rate\">100%</td></tr>"), std::string::npos);
    // Three photos share the grade: 101, 102 and 201, and 100 / 3 gives 33.3333. Counting the
    // repeated 101 as a fourth would give 25. The row also shows which record won, since the
    // repeat would read Bo & 'Co' and Rain.
    EXPECT_NE(page.find("<tr data-photo=\"101\"><td>Ann &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</td><td>Dawn</td>"
                        "<td class=\"rate\">33.3333%</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr data-photo=\"201\"><td>Bo &amp; &#39;Co&#39;</td><td>Rain</td><td class=\"rate\">33.3333%</td></tr>"),
              std::string::npos);
    // This searches the whole page, so the page's own markup may not hold a plain script tag
    // either.
    EXPECT_EQ(page.find("<script>"), std::string::npos) << "content text is never markup";
    EXPECT_EQ(page.find("data-photo=\"104\""), std::string::npos) << "a mission photo is not drawn";
    EXPECT_EQ(page.find("data-photo=\"105\""), std::string::npos) << "nor a photo of an album the game does not load";
    // Heart gacha: rare weighs 95 and epic 5, but no epic photo can be drawn here, so every draw
    // is the one rare photo. Texts missing from the tables show their keys.
    EXPECT_NE(page.find("<tr data-grade=\"Rare\"><td>GRADE_RARE</td><td class=\"rate\">100%</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<tr data-photo=\"103\"><td>Ann &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</td><td>Noon</td>"
                        "<td class=\"rate\">100%</td></tr>"),
              std::string::npos);
    // A grade with nothing to draw has no row at all, rather than one at 0%.
    EXPECT_EQ(page.find("data-grade=\"Epic\""), std::string::npos);
}

TEST_F(RatesPageHttpTest, OnePagePerLanguageEnglishByDefault) {
    const std::string ja = Get("/rates/ja");
    EXPECT_NE(ja.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(ja.find("<h2>コインガチャ</h2>"), std::string::npos);
    EXPECT_NE(ja.find("<td>アン</td><td>夜明け</td>"), std::string::npos);
    EXPECT_NE(ja.find("<td>Bo &amp; &#39;Co&#39;</td><td>Rain</td>"), std::string::npos) << "English stands in";
    // The content has no Korean text, yet the language is still served and named in the markup.
    EXPECT_NE(Get("/rates/ko").find("<html lang=\"ko\">"), std::string::npos);
    EXPECT_NE(Get("/rates").find("<html lang=\"en\">"), std::string::npos);
    // A browser's request carries an Origin header on some navigations; the page is public.
    EXPECT_EQ(Get("/rates/en", "Origin: http://elsewhere.example\r\n").rfind("HTTP/1.1 200", 0), 0u);
    // An unknown language, a longer word that merely begins with the path and an extra segment are
    // all refused, so the route must match whole paths, not prefixes.
    for (const char* path : {"/rates/fr", "/ratesx", "/rates/en/x"}) EXPECT_EQ(Get(path).rfind("HTTP/1.1 404", 0), 0u) << path;
    // Only reads: a POST is told the page's method.
    const std::string posted =
        RawHttp(host->Port(), "POST /rates HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(posted.rfind("HTTP/1.1 405", 0), 0u) << posted;
    // The line breaks on both sides pin the whole header line, so a longer list of methods would
    // fail.
    EXPECT_NE(posted.find("\r\nAllow: GET\r\n"), std::string::npos) << posted;
}

// Missing content costs the service its rates page but does not keep it from starting: the route
// answers 404 and the log says why.
TEST(RatesPageServiceTest, WithoutContentThereIsNoPage) {
    TempDir dir;
    engine::Log::Capture log;
    testsupport::ExpectLog expectNoTemplate(engine::LogLevel::Warning, "no new-player template set", 1);
    testsupport::ExpectLog expectRangeChecked(engine::LogLevel::Error, "photo ids are only range-checked", 1);
    testsupport::ExpectLog expectNoPage(engine::LogLevel::Error, "no rates page", 1);
    ServiceOptions options;
    options.databasePath = dir.File("backend.db");
    // Nothing creates this folder, so the path leads nowhere.
    options.contentFolder = dir.File("missing");
    ServiceHost host(options);
    ASSERT_TRUE(host.Start("127.0.0.1", 0));
    EXPECT_EQ(RawHttp(host.Port(), "GET /rates HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").rfind("HTTP/1.1 404", 0), 0u);
    EXPECT_TRUE(log.Contains("no rates page"));
}

}  // namespace
}  // namespace server
