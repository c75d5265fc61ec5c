#pragma once
// Helpers for the back-end tests: a temporary folder, raw HTTP on loopback, JSON calls.
#include "engine/backend/Transport.h"
#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/OrderedJson.h"
#include <string>

namespace backend_test {

// The two callable functions of the game's record.
inline const std::string kGetMe = "/v1/functions/asia-northeast3/getMe";
inline const std::string kUpdateMe = "/v1/functions/asia-northeast3/updateMe";

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumaro-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sends one raw HTTP/1.1 request to 127.0.0.1:port and returns the whole reply text.
inline std::string RawHttp(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        ::send(fd, request.data(), request.size(), 0);
        char buf[4096];
        ssize_t n;
        while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reply;
}

// A raw loopback connection for what no well-behaved client sends: partial requests, trickled
// bytes, bodies without a length.
class RawSocket {
public:
    explicit RawSocket(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False once the server has closed the connection.
    bool Send(const std::string& bytes) {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Everything the server sends until it closes the connection or `wait` passes with nothing new.
    std::string Receive(std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
        std::string out;
        while (ReadSome(wait, out)) continue;
        return out;
    }
    // What the server sends until it contains `wanted`, or it closes the connection or `wait` passes.
    std::string ReceiveUntil(const std::string& wanted, std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        std::string out;
        while (out.find(wanted) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(left, out)) break;
        }
        return out;
    }
    // True when the server closes the connection within `wait` (whatever it sends first).
    bool ClosedWithin(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!closedByPeer_ && std::chrono::steady_clock::now() < deadline) {
            Receive(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        }
        return closedByPeer_;
    }

private:
    // Appends what arrives within `wait`; false when nothing did or the server closed.
    bool ReadSome(std::chrono::milliseconds wait, std::string& out) {
        char buf[4096];
        pollfd p{fd_, POLLIN, 0};
        if (fd_ < 0 || ::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            closedByPeer_ = true;
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool closedByPeer_ = false;
};

struct JsonReply {
    int status = 0;
    nlohmann::json body;
};

inline JsonReply Call(engine::backend::Transport& transport, const std::string& path, const std::string& token,
                      const nlohmann::json& body, const std::string& method = "POST") {
    auto reply = transport.Send(method, path, token, body.is_null() ? std::string() : body.dump());
    JsonReply out;
    out.status = reply.reached ? reply.status : -1;
    out.body = nlohmann::json::parse(reply.body, nullptr, false);
    return out;
}

// Signs in a new anonymous user; returns {userId, token}.
inline std::pair<std::string, std::string> NewUser(engine::backend::Transport& transport) {
    auto reply = Call(transport, "/v1/accounts/anonymous", "", nullptr);
    return {reply.body.value("userId", ""), reply.body.value("token", "")};
}

inline nlohmann::json UpdateData(int coins, std::vector<int> photos = {1001, 1002}) {
    engine::OrderedJson data;
    data["photoList"] = photos;
    data["currency"] = {{"101", coins}, {"102", 20}, {"103", 3}};
    data["maxScore"] = 500;
    data["maxFever"] = 7;
    data["gamePlayCount"] = 4;
    return nlohmann::json::parse(data.dump());
}

}  // namespace backend_test

#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

#include <chrono>
#include <functional>
#include <thread>

namespace backend_test {

// Drains the main-thread queue until `done` holds (the worker does real I/O meanwhile).
// Gives up after 20 s so a broken build fails instead of hanging.
inline bool DrainUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        engine::MainThread::Drain();
        if (done()) return true;
        std::this_thread::yield();
    }
    return false;
}

// Waits for a task and hands back its result (rethrows its failure).
template <class T>
decltype(auto) Await(const engine::Task<T>& task) {
    if (!DrainUntil([&] { return task.IsDone(); })) throw std::runtime_error("task did not finish");
    return task.Result();
}

}  // namespace backend_test

// The server's tests use the client SDK's names (transports, error codes) and the engine's log.
namespace server {
using namespace engine::backend;
using engine::Log;
using engine::MainThread;
using engine::Task;
}  // namespace server
