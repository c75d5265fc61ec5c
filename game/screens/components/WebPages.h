#pragma once
#include <string>

namespace Parvell::UI {

// Addresses of the two web pages the interface opens in the system browser: the game's own
// store page and the gacha-rate information page. Each is a settings-store text with a
// default; a stored value that is not an http(s) address is logged and the default is used.
class WebPages {
public:
    static constexpr const char* STORE_PAGE_URL_KEY = "StorePageUrl";
    static constexpr const char* DEFAULT_STORE_PAGE_URL = "https://lumaro.parvell.example/store";
    static constexpr const char* GACHA_RATE_PAGE_URL_KEY = "GachaRatePageUrl";
    static constexpr const char* DEFAULT_GACHA_RATE_PAGE_URL = "https://lumaro.parvell.example/gacha-rates";

    WebPages() = delete;

    static std::string StorePageUrl();
    static std::string GachaRatePageUrl();
    // Opens the store page (the engine's open-a-link operation).
    static void OpenStorePage();
    static void OpenGachaRatePage();

    // True for an address starting "https://" or "http://" with something after it and no
    // space or control character.
    static bool IsWebAddress(const std::string& url);

private:
    static std::string Read(const char* key, const char* defaultUrl);
};

}  // namespace Parvell::UI
