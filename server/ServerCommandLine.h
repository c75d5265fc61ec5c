#pragma once
#include "server/http/ServiceHost.h"

#include <ostream>
#include <string>
#include <vector>

namespace server {

struct ServerCommandLine {
    ServiceOptions service;
    HostOptions connections;
    std::string host = "127.0.0.1";
    int port = 8765;
    bool help = false;
    std::string error;  // set when the arguments are wrong
};

// Reads the stand-alone server's flags (see ServerUsage).
ServerCommandLine ParseServerCommandLine(const std::vector<std::string>& args);
std::string ServerUsage();

// main() of lumaro-server: serves until SIGINT or SIGTERM. Returns the exit code.
int RunServer(int argc, char** argv);

}  // namespace server
