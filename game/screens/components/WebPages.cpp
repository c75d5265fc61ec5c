/*
 * Works out a page's address and hands it to the system browser, or shows a toast when there is
 * none or the browser could not be opened. Addresses from the settings and from the back end both
 * pass IsWebAddress before use.
 */
#include "game/screens/components/WebPages.h"

#include "engine/assets/Localization.h"
#include "engine/backend/App.h"
#include "engine/core/Application.h"
#include "engine/base/Log.h"
#include "engine/settings/SettingsStore.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"

namespace Parvell::UI {

namespace {

void Open(const std::optional<std::string>& url, const char* missingText) {
    if (!url) {
        Event::UIEvents::OnShowToast(Util::Local::GetLocalizedUIString(missingText));
        return;
    }
    // This callback runs only when opening fails; success shows nothing.
    engine::Application::OpenURL(*url, [] {
        Event::UIEvents::OnShowToast(Util::Local::GetLocalizedUIString(WebPages::PAGE_NOT_OPENED_TEXT));
    });
}

}  // namespace

std::optional<std::string> WebPages::StorePageUrl() { return Setting(STORE_PAGE_URL_KEY); }

std::optional<std::string> WebPages::GachaRatePageUrl() {
    if (auto url = Setting(GACHA_RATE_PAGE_URL_KEY)) return url;
    const std::string service = engine::backend::App::ServiceAddress();
    if (!IsWebAddress(service)) return std::nullopt;
    const auto& languages = engine::Localization::AvailableLanguages();
    const auto selected = static_cast<std::size_t>(engine::Localization::SelectedLanguage());
    // The page is chosen by language entry: if entry 1 is "ja", the path ends in "/rates/ja". An
    // index past the end takes the first entry, so the list must not be empty.
    return service + GACHA_RATE_PAGE_PATH + (selected < languages.size() ? languages[selected] : languages.front());
}

void WebPages::OpenStorePage() { Open(StorePageUrl(), STORE_PAGE_UNSET_TEXT); }
void WebPages::OpenGachaRatePage() { Open(GachaRatePageUrl(), RATES_PAGE_UNAVAILABLE_TEXT); }

bool WebPages::IsWebAddress(const std::string& url) {
    std::size_t scheme = 0;
    // The value is the length of the matched prefix, so an address of exactly 8 characters here
    // has nothing after it and is refused. The match is case-sensitive.
    if (url.rfind("https://", 0) == 0) scheme = 8;
    else if (url.rfind("http://", 0) == 0) scheme = 7;
    else return false;
    if (url.size() <= scheme) return false;
    // Read as unsigned so that bytes above 0x7f, as in UTF-8 text, do not turn negative and fail
    // the control-character test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::optional<std::string> WebPages::Setting(const char* key) {
    const std::string url = engine::Settings::GetString(key, "");
    if (url.empty()) return std::nullopt;
    if (IsWebAddress(url)) return url;
    // Only web pages go to the browser, whatever the settings file holds.
    engine::Log::Warning(std::string("[WebPages] setting \"") + key + "\" is not a web address; it is ignored");
    return std::nullopt;
}

}  // namespace Parvell::UI
