#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine::backend {

// A back-end service that this process runs itself on a loopback port (the built-in default).
// The engine only starts and stops it; the service lives outside the engine.
class LocalService {
public:
    virtual ~LocalService() = default;  // stops the service
    // "http://127.0.0.1:PORT"
    virtual std::string BaseUrl() const = 0;
};

// What the built-in service is given.
struct LocalServiceSettings {
    std::string databasePath;
    std::string newPlayerTemplatePath;
    // The game's data folder, so the service knows which photo ids exist; empty for none.
    std::string contentFolder;
    std::map<std::string, std::string> remoteConfig;
};

// Starts the built-in service; null (after a log line) when it cannot start.
using LocalServiceStarter = std::function<std::unique_ptr<LocalService>(const LocalServiceSettings&)>;

}  // namespace engine::backend
