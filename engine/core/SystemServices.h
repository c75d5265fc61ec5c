#pragma once
#include <string>

namespace engine {

// What the system the game runs on offers the application: a browser for links and the
// clipboard. The frame loop hands one to a window session (engine/platform); a headless engine
// has none, and its links and clipboard text stay inside it (Application::LastOpenedURL,
// GetClipboard).
class SystemServices {
public:
    virtual ~SystemServices() = default;
    // Hands the link to the system browser; false, with the system's reason in `why`, when it
    // could not.
    virtual bool OpenURL(const std::string& url, std::string& why) = 0;
    // Puts the text on the system clipboard.
    virtual void SetClipboardText(const std::string& text) = 0;
};

}  // namespace engine
