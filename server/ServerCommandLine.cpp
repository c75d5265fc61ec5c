#include "server/ServerCommandLine.h"

#include "engine/core/Log.h"
#include "engine/core/LongFlag.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace server {
namespace {

using engine::Log;

bool ReadInt(const std::string& text, long min, long max, long& out) {
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size() || v < min || v > max) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// Configuration values go out in JSON replies, which hold UTF-8 text only.
bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool ReadConfigFile(const std::string& path, std::map<std::string, std::string>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the configuration file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        error = "the configuration file " + path + " must hold a JSON object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) out[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) out[key] = value.dump();
        else {
            error = "configuration value \"" + key + "\" must be a text, number or boolean";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ServerUsage() {
    return "Usage: lumaro-server [options]\n"
           "The game's back end: anonymous accounts, the player's record, remote configuration and\n"
           "analytics events over HTTP+JSON, stored in SQLite.\n"
           "\n"
           "  --host ADDR          address to listen on (default 127.0.0.1; keep it on loopback)\n"
           "  --port N             port to listen on, 0 for any free port (default 8765)\n"
           "  --database PATH      SQLite database file (default lumaro-backend.db)\n"
           "  --template PATH      new player's record, JSON with \"photoList\" and \"currency\"\n"
           "                       (default: an empty record)\n"
           "  --content DIR        the game's data folder (assets/Data): saves may own only the photo\n"
           "                       ids of its Photo/ records (default: any 32-bit id); with the text\n"
           "                       tables in the Localization folder beside it, it makes the gacha-rate\n"
           "                       page at /rates/en, /rates/ja and /rates/ko (none without it)\n"
           "  --config KEY=VALUE   a remote configuration value (repeatable; default googleVersion=1.0.0)\n"
           "  --config-file PATH   remote configuration values from a JSON object\n"
           "  --region NAME        region of the callable functions (default asia-northeast3)\n"
           "  --max-body BYTES     largest request body accepted (default 262144)\n"
           "  --account-limit N    new anonymous accounts per source address per hour, 0 for no\n"
           "                       limit (default 1000)\n"
           "  --header-timeout S   seconds from the moment the server waits for a request to the end of\n"
           "                       its header (default 10)\n"
           "  --body-timeout S     seconds to receive a request's body (default 30)\n"
           "  --idle-timeout S     seconds a kept-alive connection may wait for its next request (default 60)\n"
           "  --max-connections N  connections served at once; more hear 503 (default 10000)\n"
           "  --max-per-address N  connections served at once from one address; more hear 503\n"
           "                       (default 1000)\n"
           "  --help               show this text\n"
           "\n"
           "Prints \"listening on http://HOST:PORT\" once it serves; stops on SIGINT or SIGTERM.\n"
           "Point the game at it with: lumaro --backend http://HOST:PORT\n";
}

ServerCommandLine ParseServerCommandLine(const std::vector<std::string>& args) {
    ServerCommandLine line;
    bool configGiven = false;
    std::map<std::string, std::string> config;
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        const engine::LongFlag split = engine::SplitLongFlag(args[i]);
        const std::string& flag = split.name;
        const bool hasValue = split.value.has_value();
        std::string value = split.value.value_or("");
        auto next = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                line.error = flag + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        long number = 0;
        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--host") {
            if (next()) line.host = value;
        } else if (flag == "--port") {
            if (next() && ReadInt(value, 0, 65535, number)) line.port = static_cast<int>(number);
            else if (line.error.empty()) line.error = "--port needs a number from 0 to 65535";
        } else if (flag == "--database") {
            // SQLite keeps "" and ":memory:" in a private temporary database: every save would go
            // when the server stops.
            if (next() && !value.empty() && value != ":memory:") line.service.databasePath = value;
            else if (line.error.empty()) line.error = "--database needs the path of a file";
        } else if (flag == "--template") {
            if (next()) line.service.newPlayerTemplatePath = value;
        } else if (flag == "--content") {
            if (next()) line.service.contentFolder = value;
        } else if (flag == "--account-limit") {
            if (next() && ReadInt(value, 0, 1000000000L, number)) line.service.accountsPerHour = static_cast<std::size_t>(number);
            else if (line.error.empty()) line.error = "--account-limit needs a number from 0 up";
        } else if (flag == "--header-timeout" || flag == "--body-timeout" || flag == "--idle-timeout") {
            if (next() && ReadInt(value, 1, 86400, number)) {
                auto& timeout = flag == "--header-timeout" ? line.connections.headerTimeout
                                : flag == "--body-timeout" ? line.connections.bodyTimeout
                                                           : line.connections.idleTimeout;
                timeout = std::chrono::seconds(number);
            } else if (line.error.empty()) {
                line.error = flag + " needs a number of seconds from 1 to 86400";
            }
        } else if (flag == "--max-connections") {
            if (next() && ReadInt(value, 1, 1000000, number)) line.connections.maxConnections = static_cast<std::size_t>(number);
            else if (line.error.empty()) line.error = "--max-connections needs a number from 1 up";
        } else if (flag == "--max-per-address") {
            if (next() && ReadInt(value, 1, 1000000, number)) line.connections.maxConnectionsPerAddress = static_cast<std::size_t>(number);
            else if (line.error.empty()) line.error = "--max-per-address needs a number from 1 up";
        } else if (flag == "--config") {
            if (next()) {
                const auto eq = value.find('=');
                if (eq == std::string::npos || eq == 0) line.error = "--config needs KEY=VALUE";
                else if (!IsUtf8(value)) line.error = "--config needs UTF-8 text";
                else {
                    config[value.substr(0, eq)] = value.substr(eq + 1);
                    configGiven = true;
                }
            }
        } else if (flag == "--config-file") {
            if (next() && ReadConfigFile(value, config, line.error)) configGiven = true;
        } else if (flag == "--region") {
            if (next()) line.service.region = value;
        } else if (flag == "--max-body") {
            if (next() && ReadInt(value, 1024, 64L * 1024 * 1024, number)) line.service.maxBodyBytes = static_cast<std::size_t>(number);
            else if (line.error.empty()) line.error = "--max-body needs a number of bytes from 1024 up";
        } else {
            line.error = "unknown option " + flag;
        }
    }
    if (configGiven) {
        // Given values replace the defaults key by key.
        for (auto& [key, value] : config) line.service.remoteConfig[key] = value;
    }
    return line;
}

int RunServer(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ServerCommandLine line = ParseServerCommandLine(args);
    if (line.help) {
        std::cout << ServerUsage();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "lumaro-server: " << line.error << "\n\n" << ServerUsage();
        return 2;
    }
    if (line.host != "127.0.0.1" && line.host != "localhost" && line.host != "::1") {
        Log::Warning("backend: listening on " + line.host + ", beyond this machine's loopback");
    }

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<ServiceHost> host;
    try {
        host = std::make_unique<ServiceHost>(line.service, line.connections);
    } catch (const std::exception& e) {
        std::cerr << "lumaro-server: " << e.what() << "\n";
        return 1;
    }
    if (!host->Start(line.host, line.port)) return 1;
    std::cout << "listening on " << host->BaseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    Log::Info("backend: stopping");
    host->Stop();
    return 0;
}

}  // namespace server
