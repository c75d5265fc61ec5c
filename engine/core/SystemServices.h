#pragma once
#include <functional>
#include <string>

namespace engine {

// What the system the game runs on offers the application: a browser for links and the
// clipboard. The frame loop hands one to every engine (engine/platform); only a window session
// uses it unless told, so headless runs keep their links and clipboard text inside the engine
// (Application::LastOpenedURL, GetClipboard).
class SystemServices {
public:
    virtual ~SystemServices() = default;
    // Hands the link to the system's opener; `done` runs later on the main thread with whether
    // a browser took it and, when not, the system's reason.
    virtual void OpenLink(const std::string& url, std::function<void(bool opened, const std::string& why)> done) = 0;
    // Puts the text on the system clipboard.
    virtual void SetClipboardText(const std::string& text) = 0;
};

}  // namespace engine
