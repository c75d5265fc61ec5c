// The remote configuration is cached in the player's data folder and used until the next fetch:
// any bytes in the cache must give values (or the defaults, with a warning), and every value
// must read as text, number, flag and as the minimum version the game checks itself against.
#include <cstddef>
#include <cstdint>

#include "engine/backend/BackendClient.h"
#include "engine/backend/RemoteConfig.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/online/AuthManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzsupport::TempFolder() / "remote-config.json";
    engine::Log::Capture quiet;
    const std::string_view text = fuzzsupport::Text(data, size);
    fuzzsupport::WriteFile(file, text);

    engine::backend::ClientOptions options;  // no transport: the cache is all there is
    options.configCachePath = file.string();
    engine::backend::BackendClient client(std::move(options));
    auto read = [](engine::backend::ConfigValue value) {
        value.BoolValue();
        value.LongValue();
        value.DoubleValue();
        AuthManager::CompareVersions("1.0.0", value.StringValue());
    };
    read({client.GetConfigValue("googleVersion")});
    read({std::string(text)});
    return 0;
}
