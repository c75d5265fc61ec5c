/*
 * Turns command-line arguments into service and connection settings and runs the stand-alone
 * server with them. Parsing goes through a table of flags whose handlers write straight into the
 * result and return an error text, empty when the value is accepted. RunServer then acts on help
 * or an error first, blocks the stop signals, starts the host and sleeps until a signal ends it.
 */
#include "server/ServerCommandLine.h"

#include "engine/base/Log.h"
#include "engine/core/CommandLine.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace server {
namespace {

using engine::Log;

// Accepts a number only when the whole text is used: "80x" stops after 2 of 3 characters and is
// refused. Text without a number and values too large for a long make stol throw, which also
// counts as a refusal. `out` is left untouched on failure.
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
    // dump() throws on a string that is not valid UTF-8, so a trial serialization does the check.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Adds the file's entries to `out`, replacing values of the same key. When an entry is refused,
// those read before it stay in `out`, so a caller must not use the map after a false return.
bool ReadConfigFile(const std::string& path, std::map<std::string, std::string>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the configuration file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Bad JSON gives a discarded value, not an exception, so one test covers both broken syntax
    // and a top level that is no object. The parser also refuses invalid UTF-8, so these values
    // need no IsUtf8 check.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        error = "the configuration file " + path + " must hold a JSON object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        // A string is stored without its quotes, while numbers and booleans keep their JSON
        // spelling: 3 becomes "3" and true becomes "true". Null, arrays and objects are refused.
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

// The defaults in this text are literals, so a changed default must be changed here too; 8765, for
// example, repeats ServerCommandLine::port.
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

// Problems are reported through `error` and not by throwing. Handlers write as they run, so a
// result with an error may be partly filled and should not be used to start a server.
ServerCommandLine ParseServerCommandLine(const std::vector<std::string>& args) {
    ServerCommandLine line;
    bool configGiven = false;
    // Shared by --config and --config-file: for a key given more than once, the value written last
    // stands.
    std::map<std::string, std::string> config;
    using Kind = engine::Flag::Kind;
    // A number flag: the value in [min, max] goes to `out`, anything else gets `problem`.
    auto number = [](long min, long max, std::string problem, std::function<void(long)> out) {
        // Captures by copy, because the returned handler outlives this call and its parameters.
        return [=](const std::string& value) -> std::string {
            long n = 0;
            if (!ReadInt(value, min, max, n)) return problem;
            out(n);
            return {};
        };
    };
    // The handler keeps a reference to its target, so the target must outlive the flag table; the
    // fields of `line` do.
    auto text = [](std::string& out) {
        return [&out](const std::string& value) -> std::string {
            out = value;
            return {};
        };
    };
    // The flag counts seconds but the option holds milliseconds; chrono converts, so 10 is stored
    // as 10000 ms.
    auto seconds = [&](const char* flag, std::chrono::milliseconds& out) {
        return number(1, 86400, std::string(flag) + " needs a number of seconds from 1 to 86400",
                      [&out](long n) { out = std::chrono::seconds(n); });
    };
    auto help = [&](const std::string&) -> std::string {
        line.help = true;
        return {};
    };
    // One row per flag, in the order ServerUsage lists them.
    const std::vector<engine::Flag> flags = {
        {"--host", Kind::Value, text(line.host)},
        {"--port", Kind::Value, number(0, 65535, "--port needs a number from 0 to 65535", [&](long n) { line.port = static_cast<int>(n); })},
        {"--database", Kind::Value, [&](const std::string& value) -> std::string {
             // SQLite keeps "" and ":memory:" in a private temporary database: every save would
             // go when the server stops.
             if (value.empty() || value == ":memory:") return "--database needs the path of a file";
             line.service.databasePath = value;
             return {};
         }},
        {"--template", Kind::Value, text(line.service.newPlayerTemplatePath)},
        {"--content", Kind::Value, text(line.service.contentFolder)},
        {"--config", Kind::Value, [&](const std::string& value) -> std::string {
             // The first '=' splits the pair: "a=b=c" sets a to "b=c", "a=" sets an empty value,
             // and "=b" is refused for its empty key.
             const auto eq = value.find('=');
             if (eq == std::string::npos || eq == 0) return "--config needs KEY=VALUE";
             // Checks key and value together, since both end up in the configuration map.
             if (!IsUtf8(value)) return "--config needs UTF-8 text";
             config[value.substr(0, eq)] = value.substr(eq + 1);
             configGiven = true;
             return {};
         }},
        {"--config-file", Kind::Value, [&](const std::string& value) -> std::string {
             std::string error;
             if (!ReadConfigFile(value, config, error)) return error;
             configGiven = true;
             return {};
         }},
        {"--region", Kind::Value, text(line.service.region)},
        {"--max-body", Kind::Value, number(1024, 64L * 1024 * 1024, "--max-body needs a number of bytes from 1024 up",
                                           [&](long n) { line.service.maxBodyBytes = static_cast<std::size_t>(n); })},
        {"--account-limit", Kind::Value, number(0, 1000000000L, "--account-limit needs a number from 0 up",
                                                [&](long n) { line.service.accountsPerHour = static_cast<std::size_t>(n); })},
        {"--header-timeout", Kind::Value, seconds("--header-timeout", line.connections.headerTimeout)},
        {"--body-timeout", Kind::Value, seconds("--body-timeout", line.connections.bodyTimeout)},
        {"--idle-timeout", Kind::Value, seconds("--idle-timeout", line.connections.idleTimeout)},
        {"--max-connections", Kind::Value, number(1, 1000000, "--max-connections needs a number from 1 up",
                                                  [&](long n) { line.connections.maxConnections = static_cast<std::size_t>(n); })},
        {"--max-per-address", Kind::Value, number(1, 1000000, "--max-per-address needs a number from 1 up",
                                                  [&](long n) { line.connections.maxConnectionsPerAddress = static_cast<std::size_t>(n); })},
        {"--help", Kind::Switch, help},
        {"-h", Kind::Switch, help},
    };
    line.error = engine::ReadFlags(args, flags);
    if (configGiven) {
        // Given values replace the defaults key by key.
        for (auto& [key, value] : config) line.service.remoteConfig[key] = value;
    }
    return line;
}

// Exit codes: 0 after the help text or a stop by signal, 1 when the service cannot be built or
// started, 2 for wrong arguments.
int RunServer(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ServerCommandLine line = ParseServerCommandLine(args);
    // Tested before the error, so once help has been read the usage goes to standard output with
    // code 0, whatever else was wrong.
    if (line.help) {
        std::cout << ServerUsage();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "lumaro-server: " << line.error << "\n\n" << ServerUsage();
        return 2;
    }
    // This is a warning and no refusal: the server still starts on the address given.
    if (line.host != "127.0.0.1" && line.host != "localhost" && line.host != "::1") {
        Log::Warning("backend: listening on " + line.host + ", beyond this machine's loopback");
    }

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. A thread with the signals unblocked could take SIGTERM with
    // its default action, ending the process without the orderly Stop below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<ServiceHost> host;
    try {
        host = std::make_unique<ServiceHost>(line.service, line.connections);
    } catch (const std::exception& e) {
        std::cerr << "lumaro-server: " << e.what() << "\n";
        return 1;
    }
    // Start has already logged why it could not bind, so nothing more is printed here.
    if (!host->Start(line.host, line.port)) return 1;
    // BaseUrl carries the port really bound, which matters with --port 0. std::endl flushes, so a
    // program reading this through a pipe gets the line at once.
    std::cout << "listening on " << host->BaseUrl() << std::endl;

    int received = 0;
    // The main thread sleeps here while the host's own threads serve. A stop signal sent during
    // startup stays pending because it is blocked, and sigwait then returns at once.
    sigwait(&stopSignals, &received);
    Log::Info("backend: stopping");
    // Joins the event loops and closes the open connections; the service itself is destroyed with
    // `host` on return.
    host->Stop();
    return 0;
}

}  // namespace server
