#pragma once
#include <functional>
#include <string>

namespace engine {

// Application-level services: version, quit, links, clipboard, frame rate, data folder.
class Application {
public:
    static std::string Version();
    static void SetVersion(std::string version);
    // Asks the frame loop to end after the current frame.
    static void Quit();
    static bool IsQuitting();
    // Opens a link in the system browser (recorded; tests read LastOpenedURL). When links go to
    // the desktop (a window session, or SetOpensLinks), `failed` runs on the main thread if no
    // browser took it (after a log line); headless runs only record it.
    static void OpenURL(const std::string& url, std::function<void()> failed = {});
    // Whether OpenURL hands links to the desktop's opener; a window session does, headless
    // runs do not unless told (tests with a stand-in opener on PATH).
    static void SetOpensLinks(bool opens);
    static std::string LastOpenedURL();
    static void SetClipboard(const std::string& text);
    static std::string GetClipboard();
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    // Folder for the player's files (settings, credentials, local database).
    static std::string PersistentDataPath();
};

}  // namespace engine
