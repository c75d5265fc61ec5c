/*
 * Builds one complete HTML page of gacha rates for each supported language and keeps the pages for
 * lookup. The constructor runs Render once per language, and Html afterwards only hands out the
 * finished strings. Render takes its fixed wording from Texts and the game's names from the
 * GachaRates tables, passing both through HtmlEscape, and writes figures with PercentText. It does
 * no rate arithmetic of its own: the percentages arrive ready in GachaRates.
 */
#include "server/rules/RatesPage.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace server {
namespace {

// The entries in Texts fill these fields by position, and all are plain strings, so a field added
// or moved here must be added or moved in each language's list too.
struct PageTexts {
    const char* title;
    const char* intro;
    const char* grade;
    const char* rate;
    const char* photo;
    const char* album;
    const char* onlyUnowned;
    const char* rounding;
};

// The page's own texts; gacha, grade, album and photo names come from the game's text tables.
const std::map<std::string, PageTexts, std::less<>>& Texts() {
    static const std::map<std::string, PageTexts, std::less<>> texts = {
        {"en",
         {"Gacha rates", "The chance of each grade and of each photo in one draw.", "Grade", "Rate", "Photo", "Album",
          "Photos of this grade that you already own are not drawn again; the grade's rate is shared "
          "equally among the photos you do not own yet. The rates shown are for a player who owns none of them.",
          "Rates are rounded to four decimal places."}},
        {"ja",
         {"提供割合", "1回の抽選で各グレード・各フォトが出る確率です。", "グレード", "提供割合", "フォト", "アルバム",
          "このグレードのフォトは、すでに持っているものは出ません。グレードの確率は、まだ持っていないフォトで"
          "均等に分けられます。表示の確率は、どのフォトも持っていない場合のものです。",
          "確率は小数点以下第4位までで表示しています。"}},
        {"ko",
         {"확률 정보", "한 번 뽑을 때 각 등급과 각 사진이 나올 확률입니다.", "등급", "확률", "사진", "앨범",
          "이 등급의 사진 중 이미 보유한 사진은 다시 나오지 않으며, 등급 확률은 아직 보유하지 않은 사진에 "
          "균등하게 나뉩니다. 표시된 확률은 어떤 사진도 보유하지 않은 경우의 확률입니다.",
          "확률은 소수점 넷째 자리까지 표시합니다."}},
    };
    return texts;
}

// The interface text naming a grade: "Rare" -> "GRADE_RARE".
std::string GradeTextKey(const std::string& grade) {
    std::string key = "GRADE_";
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char c : grade) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// Replaces the first "{0}" only: "{0} Gacha" with "Coin" gives "Coin Gacha". A pattern without the
// placeholder comes back unchanged, which is also what happens when the text is missing and its
// key "GACHA" stands in.
std::string Format1(std::string pattern, const std::string& argument) {
    const auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, argument);
    return pattern;
}

// `language` must have an entry in Texts, or at() throws. Since the constructor renders each
// language in Languages(), a language added there needs its texts as well.
std::string Render(const GachaRates& rates, const std::string& language) {
    const PageTexts& t = Texts().at(language);
    auto ui = [&](const std::string& key) { return GachaRates::Text(rates.interfaceTexts, key, language); };
    auto content = [&](std::int32_t id) { return GachaRates::Text(rates.contentTexts, std::to_string(id), language); };
    const auto e = [](const std::string& text) { return HtmlEscape(text); };

    std::string html;
    html += "<!DOCTYPE html>\n<html lang=\"" + e(language) + "\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>" + e(t.title) + "</title>\n<style>\n"
            "body{font-family:sans-serif;margin:16px;color:#222;background:#fff8fb}"
            "h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.6em;border-bottom:2px solid #e58fb0}"
            "table{border-collapse:collapse;width:100%;margin:.5em 0}"
            "th,td{border:1px solid #e6c6d3;padding:4px 8px;text-align:left}"
            "td.rate,th.rate{text-align:right;white-space:nowrap}th{background:#f8e1ea}"
            "p.note{font-size:.9em;color:#555}\n</style>\n</head>\n<body>\n";
    html += "<h1>" + e(t.title) + "</h1>\n<p>" + e(t.intro) + "</p>\n";
    for (const auto& gacha : rates.gachas) {
        const std::string name = Format1(ui("GACHA"), ui(gacha.currencyTextKey));
        const std::string gachaId = std::to_string(gacha.id);
        html += "<section class=\"gacha\" data-gacha=\"" + gachaId + "\">\n<h2>" + e(name) + "</h2>\n";
        html += "<table class=\"grades\">\n<tr><th>" + e(t.grade) + "</th><th class=\"rate\">" + e(t.rate) + "</th></tr>\n";
        for (const auto& grade : gacha.grades) {
            // The data-grade attribute carries the untranslated grade name, so it is the same in
            // each language's page, while the cell shows the translated one.
            html += "<tr data-grade=\"" + e(grade.name) + "\"><td>" + e(ui(GradeTextKey(grade.name))) + "</td><td class=\"rate\">" + PercentText(grade.percent) + "%</td></tr>\n";
        }
        html += "</table>\n";
        // A second pass over the same grades, so that the summary table is complete before the
        // photo tables begin.
        for (const auto& grade : gacha.grades) {
            html += "<h3>" + e(ui(GradeTextKey(grade.name))) + " " + PercentText(grade.percent) + "%</h3>\n";
            if (grade.onlyUnowned) html += "<p class=\"note\">" + e(t.onlyUnowned) + "</p>\n";
            html += "<table class=\"photos\" data-grade=\"" + e(grade.name) + "\">\n<tr><th>" + e(t.album) + "</th><th>" +
                    e(t.photo) + "</th><th class=\"rate\">" + e(t.rate) + "</th></tr>\n";
            for (const auto& photo : grade.photos) {
                // An album without a known name is shown by its numeric id, so a gap in the album
                // records does not drop the photo's row.
                const auto album = rates.albumNameTextIds.find(photo.albumId);
                html += "<tr data-photo=\"" + std::to_string(photo.id) + "\"><td>" +
                        e(album == rates.albumNameTextIds.end() ? std::to_string(photo.albumId) : content(album->second)) +
                        "</td><td>" + e(content(photo.titleTextId)) + "</td><td class=\"rate\">" +
                        PercentText(photo.percent) + "%</td></tr>\n";
            }
            html += "</table>\n";
        }
        html += "</section>\n";
    }
    html += "<p class=\"note\">" + e(t.rounding) + "</p>\n</body>\n</html>\n";
    return html;
}

}  // namespace

const std::vector<std::string>& RatesPage::Languages() {
    static const std::vector<std::string> languages = {"en", "ja", "ko"};
    return languages;
}

// Render copies what it needs into the page, so `rates` need not outlive the constructor; later
// changes to it do not reach the pages.
RatesPage::RatesPage(const GachaRates& rates) {
    for (const auto& language : Languages()) pages_.emplace(language, Render(rates, language));
}

// The pointer refers to a string inside pages_ and is valid only as long as this RatesPage. The
// map's transparent comparison allows the lookup without building a std::string.
const std::string* RatesPage::Html(std::string_view language) const {
    const auto it = pages_.find(language);
    return it == pages_.end() ? nullptr : &it->second;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again. Text that
// is already escaped is, however: "&lt;" becomes "&amp;lt;". Bytes of Japanese or Korean UTF-8
// characters match no case and pass through.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string PercentText(double percent) {
    // Infinity and NaN would otherwise be printed as words in front of the percent sign.
    if (!std::isfinite(percent)) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", percent);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The zeros are stripped only as far as the point, which protects whole numbers: "100.0000"
    // becomes "100." and then "100".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and is stripped to "-0".
    return text == "-0" ? "0" : text;
}

}  // namespace server
