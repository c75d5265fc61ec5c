#include "engine/platform/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/async/MainThread.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kOpener = "xdg-open";

// The opener's exit status in words.
std::string Failure(int status) {
    if (WIFEXITED(status)) {
        // xdg-open: 1 bad arguments, 2 file missing, 3 a needed tool (a browser) missing,
        // 4 the action failed.
        return std::string(kOpener) + " exited with status " + std::to_string(WEXITSTATUS(status)) +
               (WEXITSTATUS(status) == 3 ? " (no program to open it with)" : "");
    }
    if (WIFSIGNALED(status)) return std::string(kOpener) + " was stopped by signal " + std::to_string(WTERMSIG(status));
    return std::string(kOpener) + " ended abnormally";
}

}  // namespace

void OpenLinkOnDesktop(const std::string& url, std::function<void(bool opened, const std::string& why)> done) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The opener's and the browser's chatter stays off the game's log.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = kOpener;
    std::string address = url;
    char* argv[] = {name.data(), address.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, kOpener, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        const std::string why = std::string("cannot start ") + kOpener + ": " + std::strerror(spawned);
        MainThread::Post([done = std::move(done), why] { done(false, why); });
        return;
    }
    // Detached: it owns nothing but the child's id and the callback, and a browser run in the
    // foreground may keep the opener (and so this wait) alive until the player closes it.
    std::thread([child, done = std::move(done)]() mutable {
        int status = 0;
        pid_t ended = -1;
        do {
            ended = ::waitpid(child, &status, 0);
        } while (ended < 0 && errno == EINTR);
        const bool opened = ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const std::string why = opened ? std::string() : ended == child ? Failure(status) : std::string("lost the opener");
        MainThread::Post([done = std::move(done), opened, why] { done(opened, why); });
    }).detach();
}

}  // namespace engine
