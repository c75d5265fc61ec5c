#include "game/screens/components/WebPages.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace Parvell::UI {

std::string WebPages::StorePageUrl() { return Read(STORE_PAGE_URL_KEY, DEFAULT_STORE_PAGE_URL); }
std::string WebPages::GachaRatePageUrl() { return Read(GACHA_RATE_PAGE_URL_KEY, DEFAULT_GACHA_RATE_PAGE_URL); }

void WebPages::OpenStorePage() { engine::Application::OpenURL(StorePageUrl()); }
void WebPages::OpenGachaRatePage() { engine::Application::OpenURL(GachaRatePageUrl()); }

bool WebPages::IsWebAddress(const std::string& url) {
    std::size_t scheme = 0;
    if (url.rfind("https://", 0) == 0) scheme = 8;
    else if (url.rfind("http://", 0) == 0) scheme = 7;
    else return false;
    if (url.size() <= scheme) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::string WebPages::Read(const char* key, const char* defaultUrl) {
    const std::string url = engine::Settings::GetString(key, defaultUrl);
    if (IsWebAddress(url)) return url;
    // Only web pages go to the browser, whatever the settings file holds.
    engine::Log::Warning(std::string("[WebPages] setting \"") + key + "\" is not a web address; using " + defaultUrl);
    return defaultUrl;
}

}  // namespace Parvell::UI
