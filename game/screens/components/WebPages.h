#pragma once
#include <optional>
#include <string>

namespace Parvell::UI {

// Addresses of the two web pages the interface opens in the system browser: the game's
// recommended (store) page and the gacha-rate page. Both buttons of each page go through here,
// and only http(s) addresses reach the browser.
class WebPages {
public:
    // The recommended page: this setting alone; there is no built-in address.
    static constexpr const char* STORE_PAGE_URL_KEY = "StorePageUrl";
    // The gacha-rate page: this setting when it holds a web address, else the page the game's
    // back end serves in the player's language.
    static constexpr const char* GACHA_RATE_PAGE_URL_KEY = "GachaRatePageUrl";
    static constexpr const char* GACHA_RATE_PAGE_PATH = "/rates/";
    // Toasts for a page there is no address for.
    static constexpr const char* STORE_PAGE_UNSET_TEXT = "STORE_PAGE_UNSET";
    static constexpr const char* RATES_PAGE_UNAVAILABLE_TEXT = "RATES_PAGE_UNAVAILABLE";
    // Toast for a page the desktop could not open (no browser to hand it to).
    static constexpr const char* PAGE_NOT_OPENED_TEXT = "PAGE_NOT_OPENED";

    WebPages() = delete;

    // None while the setting is empty or not a web address (the latter is logged).
    static std::optional<std::string> StorePageUrl();
    // None when the setting is no web address and the back end serves no pages.
    static std::optional<std::string> GachaRatePageUrl();
    // Opens the page (the engine's open-a-link operation), or tells the player in a toast that
    // there is none, or that no browser took it.
    static void OpenStorePage();
    static void OpenGachaRatePage();

    // True for an address starting "https://" or "http://" with something after it and no
    // space or control character.
    static bool IsWebAddress(const std::string& url);

private:
    // The setting's address; none when it is unset, empty or not a web address (logged).
    static std::optional<std::string> Setting(const char* key);
};

}  // namespace Parvell::UI
