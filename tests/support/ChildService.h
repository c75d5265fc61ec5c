#pragma once
// The service in a forked child process, for tests that kill it or limit what it may open.
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "server/http/ServiceHost.h"

namespace backend_test {

// Starts the service on `databasePath` in a child process; with `openFiles` > 0 the child may
// hold only that many descriptors. Returns the child's pid and port (port 0 when it did not
// start). The child runs until the test kills it, and ends by itself after 60 s.
inline std::pair<pid_t, int> StartChildService(const std::string& databasePath, rlim_t openFiles = 0) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {-1, 0};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::alarm(60);  // never outlives a test that failed before killing it
        int port = 0;
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        if (openFiles > 0) limit.rlim_cur = openFiles;
        if (openFiles == 0 || ::setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            server::ServiceOptions options;
            options.databasePath = databasePath;
            // Never freed: the child ends by a signal, not by returning.
            auto* host = new server::ServiceHost(options);
            if (host->Start()) port = host->Port();
        }
        (void)!::write(pipeFds[1], &port, sizeof port);
        for (;;) ::pause();
    }
    ::close(pipeFds[1]);
    int port = 0;
    if (::read(pipeFds[0], &port, sizeof port) != sizeof port) port = 0;
    ::close(pipeFds[0]);
    return {pid, port};
}

}  // namespace backend_test
