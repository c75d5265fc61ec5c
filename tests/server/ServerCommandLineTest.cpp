/*
 * Checks how a list of arguments becomes one parsed result holding the address to listen on, the
 * service options, the connection limits, a help switch and an error text. An empty error means
 * the arguments were accepted, and a refusal is reported through that text. The first test reads a
 * mixed list, one default, a row of bad inputs and the usage text. The second feeds the same
 * values through both spellings of a flag and expects the same result from each.
 */
#include "server/ServerCommandLine.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ServerCommandLineTest, ReadsEveryFlagAndRefusesNonsense) {
    const auto line = ParseServerCommandLine({"--port", "0", "--host=127.0.0.1", "--database", "db.sqlite", "--template",
                                              "t.json", "--config", "googleVersion=1.3.0", "--config=other=x",
                                              "--max-body", "4096", "--content", "assets/Data", "--account-limit=5",
                                              "--header-timeout", "3", "--body-timeout", "4", "--idle-timeout", "5",
                                              "--max-connections", "200", "--max-per-address=20"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.port, 0);
    EXPECT_EQ(line.service.databasePath, "db.sqlite");
    EXPECT_EQ(line.service.newPlayerTemplatePath, "t.json");
    EXPECT_EQ(line.service.remoteConfig.at("googleVersion"), "1.3.0");
    // Repeated --config flags add up in one map. In --config=other=x the first equals sign ends
    // the flag's name and the second parts the key from its value.
    EXPECT_EQ(line.service.remoteConfig.at("other"), "x");
    EXPECT_EQ(line.service.maxBodyBytes, 4096u);
    EXPECT_EQ(line.service.contentFolder, "assets/Data");
    EXPECT_EQ(line.service.accountsPerHour, 5u);
    EXPECT_EQ(line.connections.headerTimeout, std::chrono::seconds(3));
    EXPECT_EQ(line.connections.bodyTimeout, std::chrono::seconds(4));
    EXPECT_EQ(line.connections.idleTimeout, std::chrono::seconds(5));
    EXPECT_EQ(line.connections.maxConnections, 200u);
    EXPECT_EQ(line.connections.maxConnectionsPerAddress, 20u);
    // With no arguments the limit per address is 1000, so the 20 above really came from its flag.
    EXPECT_EQ(ParseServerCommandLine({}).connections.maxConnectionsPerAddress, 1000u);
    EXPECT_TRUE(ParseServerCommandLine({"--help"}).help);
    // Each list must be refused, whatever the wording. 70000 is above the highest port, 65535, and
    // 12 is a number but too small for a body limit. Zero is refused for timeouts and connection
    // counts, though port 0 is fine. The bytes ff fe and a lone c3 are not valid UTF-8, in a value
    // or in a key. An empty database path and SQLite's in-memory name are refused too.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--port", "70000"}, {"--port"}, {"--config", "novalue"}, {"--what"},
                                               {"--max-body", "12"}, {"--config-file", "/nonexistent.json"},
                                               {"--account-limit", "-1"}, {"--header-timeout", "0"}, {"--idle-timeout", "x"},
                                               {"--max-connections", "0"}, {"--max-per-address", "0"},
                                               {"--max-per-address", "many"}, {"--config", "key=\xff\xfe"}, {"--config", "\xc3=v"},
                                               {"--database", ""}, {"--database=:memory:"}}) {
        EXPECT_NE(ParseServerCommandLine(bad).error, "") << bad[0];
    }
    const std::string usage = ServerUsage();
    for (const char* flag : {"--host", "--port", "--database", "--template", "--config", "--config-file", "--region",
                             "--max-body", "--content", "--account-limit", "--header-timeout", "--body-timeout",
                             "--idle-timeout", "--max-connections", "--max-per-address", "--help", "--backend"}) {
        // A flag dropped from the usage text fails here with its name.
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

// Every value flag reads the same as "--name VALUE" and as "--name=VALUE".
TEST(ServerCommandLineTest, TakesBothFlagFormsForEveryValueFlag) {
    const std::vector<std::pair<std::string, std::string>> flags = {
        {"--host", "127.0.0.1"}, {"--port", "0"}, {"--database", "db.sqlite"}, {"--template", "t.json"},
        {"--content", "assets/Data"}, {"--config", "googleVersion=1.3.0"}, {"--region", "eu-west1"},
        {"--max-body", "4096"}, {"--account-limit", "5"}, {"--header-timeout", "3"}, {"--body-timeout", "4"},
        {"--idle-timeout", "5"}, {"--max-connections", "200"}};
    std::vector<std::string> separate, joined;
    for (const auto& [flag, value] : flags) {
        // The 13 flags become 26 arguments in the separate form and 13 in the joined one.
        separate.insert(separate.end(), {flag, value});
        joined.push_back(flag + "=" + value);
    }
    for (const auto* args : {&separate, &joined}) {
        const auto line = ParseServerCommandLine(*args);
        // The first argument tells the forms apart in a failure: --host alone or --host=127.0.0.1.
        EXPECT_EQ(line.error, "") << (*args)[0];
        EXPECT_EQ(line.host, "127.0.0.1");
        EXPECT_EQ(line.port, 0);
        EXPECT_EQ(line.service.databasePath, "db.sqlite");
        EXPECT_EQ(line.service.newPlayerTemplatePath, "t.json");
        EXPECT_EQ(line.service.contentFolder, "assets/Data");
        EXPECT_EQ(line.service.remoteConfig.at("googleVersion"), "1.3.0");
        EXPECT_EQ(line.service.region, "eu-west1");
        EXPECT_EQ(line.service.maxBodyBytes, 4096u);
        EXPECT_EQ(line.service.accountsPerHour, 5u);
        EXPECT_EQ(line.connections.headerTimeout, std::chrono::seconds(3));
        EXPECT_EQ(line.connections.bodyTimeout, std::chrono::seconds(4));
        EXPECT_EQ(line.connections.idleTimeout, std::chrono::seconds(5));
        EXPECT_EQ(line.connections.maxConnections, 200u);
    }
    // A value that itself holds '=' keeps it; a switch given a value is refused.
    EXPECT_EQ(ParseServerCommandLine({"--config=a=b=c"}).service.remoteConfig.at("a"), "b=c");
    EXPECT_EQ(ParseServerCommandLine({"--help=1"}).error, "--help takes no value");
    EXPECT_EQ(ParseServerCommandLine({"--port"}).error, "--port needs a value");
    // The message quotes the whole argument, value included.
    EXPECT_EQ(ParseServerCommandLine({"--bogus=1"}).error, "unknown option --bogus=1");
}

}  // namespace
}  // namespace server
