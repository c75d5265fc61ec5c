#pragma once
#include "server/rules/GachaRates.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The gacha-rate information page the game's rates button opens: one plain HTML page per
// language, rendered once from the content's figures.
class RatesPage {
public:
    // The languages the page is written in; the first is the default.
    static const std::vector<std::string>& Languages();

    explicit RatesPage(const GachaRates& rates);

    // The page in `language` ("en", "ja", "ko"); none for another language.
    const std::string* Html(std::string_view language) const;

private:
    std::map<std::string, std::string, std::less<>> pages_;
};

// Text made safe inside HTML element content and quoted attribute values.
std::string HtmlEscape(std::string_view text);

// A percentage as the page writes it: at most four decimals, trailing zeros dropped ("2.2222", "95").
std::string PercentText(double percent);

}  // namespace server
