#include "server/http/ServiceHost.h"

#include "engine/base/Log.h"
#include "server/http/LogThrottle.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using engine::Log;

constexpr std::uint32_t kHeaderLimit = 16 * 1024;
// Bytes read ahead of the parser. The parser limits the header and the body but neither a chunk's
// header line nor the trailer after the last chunk, which it holds whole until they end: this
// bounds them (a trailer field past 64 KiB would throw out of the event loop).
constexpr std::size_t kReadBufferLimit = 2 * kHeaderLimit;
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// After refusing a request whose rest is still coming, the host reads and drops this much (for at
// most kLingerTime) before closing, so the refusal is not lost to a reset of the connection.
constexpr std::size_t kLingerBytes = 1 << 20;
constexpr auto kLingerTime = std::chrono::seconds(1);
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// Descriptors kept free of connections: the store's database connections and their journals.
constexpr std::size_t kDescriptorReserve = 64;
// Bytes asked of the socket at a time while a header comes in.
constexpr std::size_t kHeaderReadChunk = 4096;
// Connections over a cap that are answered 503 at once at most (each holds a descriptor for the
// moment it takes); more are closed unanswered.
constexpr std::size_t kMaxTurningAway = 16;
constexpr std::int64_t kTurnAwayLogPeriodMs = 1000;

using SteadyClock = std::chrono::steady_clock;

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

// A header line that starts with white space continues the line before it (obs-fold): a server
// must refuse it rather than guess where the field ends.
bool HasFoldedLine(std::string_view header) {
    for (std::size_t at = header.find('\n'); at != std::string_view::npos && at + 1 < header.size();
         at = header.find('\n', at + 1)) {
        if (header[at + 1] == ' ' || header[at + 1] == '\t') return true;
    }
    return false;
}

// Why the request's Transfer-Encoding cannot be served: 400 for framing that is wrong (chunked
// missing, not last, or named twice; any coding on HTTP/1.0), 501 for a coding before chunked
// (the host decodes none); none for a lone "chunked" or no Transfer-Encoding at all.
std::optional<std::pair<http::status, std::string_view>> TransferCodingRefusal(const http::request_header<>& header) {
    std::vector<std::string> codings;
    bool any = false;
    const auto [first, last] = header.equal_range(http::field::transfer_encoding);
    for (auto field = first; field != last; ++field) {
        any = true;
        const std::string_view value(field->value().data(), field->value().size());
        std::size_t start = 0;
        while (start <= value.size()) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            std::string_view item = value.substr(start, comma - start);
            item = item.substr(0, item.find(';'));  // a coding's parameters
            while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
            while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
            if (!item.empty()) {  // empty list elements are ignored
                std::string coding(item);
                std::transform(coding.begin(), coding.end(), coding.begin(), [](unsigned char c) { return std::tolower(c); });
                codings.push_back(std::move(coding));
            }
            start = comma + 1;
        }
    }
    if (!any) return std::nullopt;
    constexpr auto bad = http::status::bad_request;
    if (header.version() < 11) return std::make_pair(bad, "HTTP/1.0 has no transfer codings");
    if (codings.empty() || codings.back() != "chunked" || std::count(codings.begin(), codings.end(), "chunked") != 1) {
        // With any other coding last the body has no known end: what follows it would be read
        // as the next request.
        return std::make_pair(bad, "a request body is sent chunked or with a Content-Length");
    }
    if (codings.size() > 1) return std::make_pair(http::status::not_implemented, "no transfer coding but chunked is implemented");
    return std::nullopt;
}

// Connections the process's open-file limit leaves room for beside what is open already and the
// reserve; past it, accepting fails (the client waits unanswered) and the store cannot open files.
std::size_t ConnectionRoom() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    std::size_t open = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) ++open;
    const std::size_t taken = open + kDescriptorReserve;
    return limit.rlim_cur > taken + 1 ? static_cast<std::size_t>(limit.rlim_cur) - taken : 1;
}

// The path a request target names: origin form "/path?query", or absolute form
// "http://host/path?query" (which a server must accept as well).
std::string_view RoutePath(std::string_view target) {
    if (const auto scheme = target.find("://"); !target.starts_with('/') && scheme != std::string_view::npos) {
        target.remove_prefix(scheme + 3);
        // The authority ends where the path or the query begins.
        const auto end = target.find_first_of("/?");
        target = end == std::string_view::npos || target[end] == '?' ? std::string_view("/") : target.substr(end);
    }
    return target.substr(0, target.find('?'));
}

// What every connection shares; kept alive by the connections themselves, so one that outlives
// the host (a reply posted while stopping) still finds it.
class Session;

struct Shared {
    Shared(Service& s, HostOptions o) : service(s), options(o) {}
    Service& service;
    HostOptions options;
    std::atomic<std::size_t> open{0};
    std::mutex mutex;
    std::unordered_map<const void*, std::weak_ptr<Session>> sessions;
    std::unordered_map<std::string, std::size_t> perAddress;  // open connections by source address
    std::atomic<std::size_t> turningAway{0};
    LogThrottle overTotal{kTurnAwayLogPeriodMs};
    LogThrottle overAddress{kTurnAwayLogPeriodMs};

    // Counts a connection from `address` when its cap leaves room for it.
    bool Admit(const std::string& address) {
        std::lock_guard lock(mutex);
        std::size_t& count = perAddress[address];
        if (count >= options.maxConnectionsPerAddress) {
            if (count == 0) perAddress.erase(address);
            return false;
        }
        ++count;
        return true;
    }
    void Leave(const std::string& address) {
        std::lock_guard lock(mutex);
        const auto it = perAddress.find(address);
        if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
    }
};

// Answers a connection over a cap with 503 and closes it; lingers briefly after the reply so the
// client reads it rather than a reset for the request it may have sent already.
class TurnAway : public std::enable_shared_from_this<TurnAway> {
public:
    TurnAway(tcp::socket socket, std::shared_ptr<Shared> shared) : stream_(std::move(socket)), shared_(std::move(shared)) {
        ++shared_->turningAway;
    }
    ~TurnAway() { --shared_->turningAway; }

    void Start() {
        stream_.expires_after(kLingerTime);
        net::async_write(stream_, net::buffer(Reply()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            boost::system::error_code ignored;
            self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            self->Drop();
        });
    }

private:
    static const std::string& Reply() {
        static const std::string reply = [] {
            const std::string body = ErrorBody(ErrorCode::Unavailable, "the server has no room for another connection");
            return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n\r\n" + body;
        }();
        return reply;
    }
    void Drop() {
        stream_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->dropped_ += n;
            if (!ec && self->dropped_ < kHeaderLimit) self->Drop();
        });
    }
    beast::tcp_stream stream_;
    std::shared_ptr<Shared> shared_;
    std::array<char, 4096> scratch_{};
    std::size_t dropped_ = 0;
};

class Session : public std::enable_shared_from_this<Session> {
public:
    // `address` was admitted by Shared::Admit; the session leaves it when it ends.
    Session(tcp::socket socket, std::shared_ptr<Shared> shared, std::string address)
        : stream_(std::move(socket)), shared_(std::move(shared)), address_(std::move(address)) {
        ++shared_->open;
        boost::system::error_code ec;
        stream_.socket().set_option(tcp::no_delay(true), ec);  // small request/reply pairs: no Nagle wait
    }
    ~Session() {
        --shared_->open;
        shared_->Leave(address_);
        std::lock_guard lock(shared_->mutex);
        shared_->sessions.erase(this);
    }

    void Start() {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->sessions[this] = weak_from_this();
        }
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadRequest(); });
    }

    // From the host while its threads are stopped: nothing else touches the socket then.
    void CloseNow() {
        boost::system::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.socket().close(ec);
    }

private:
    void ReadRequest() {
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(shared_->service.Options().maxBodyBytes);
        headerStarted_ = false;
        waitStart_ = SteadyClock::now();
        stream_.expires_after(shared_->options.idleTimeout);
        ReadHeader();
    }

    // The header is read from the socket here, not by the parser's own read (which hands back
    // nothing before the header is whole): its first byte starts the header deadline.
    void ReadHeader() {
        if (buffer_.size() > 0) {
            if (!headerStarted_) StartHeaderClock();
            beast::error_code ec;
            const std::size_t used = parser_->put(buffer_.data(), ec);
            if (ec && ec != http::error::need_more) return Fail(ec);
            // The parser takes the header whole once it is all in (nothing before), its lines
            // unfolded: the folds are looked for in the bytes it took.
            const bool folded = !ec && HasFoldedLine(std::string_view(static_cast<const char*>(buffer_.data().data()), used));
            buffer_.consume(used);
            if (!ec) return OnHeader(folded);
        }
        const std::size_t room = std::min(kHeaderReadChunk, buffer_.max_size() - buffer_.size());
        if (room == 0) return Fail(http::error::header_limit);
        stream_.async_read_some(buffer_.prepare(room), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            // Timed out, closed by the peer or cut off: nobody to answer.
            if (ec) return self->Close();
            self->buffer_.commit(n);
            self->ReadHeader();
        });
    }

    void StartHeaderClock() {
        headerStarted_ = true;
        const auto now = SteadyClock::now();
        auto deadline = waitStart_ + shared_->options.headerTimeout;
        if (deadline <= now) deadline = now + shared_->options.headerTimeout;
        stream_.expires_at(deadline);
    }

    void OnHeader(bool folded) {
        const auto& header = parser_->get();
        const auto refuse = [this](std::string_view message) {
            return Refuse(http::status::bad_request, ErrorCode::InvalidArgument, message);
        };
        if (folded) return refuse("a header line is folded");
        const auto hosts = header.count(http::field::host);
        if (hosts > 1 || (hosts == 0 && header.version() >= 11)) return refuse("a request names its Host once");
        if (header.count(http::field::authorization) > 1) return refuse("a request carries one Authorization");
        if (const auto coding = TransferCodingRefusal(header)) {
            return Refuse(coding->first, ErrorCode::InvalidArgument, coding->second);
        }
        if (header.method() == http::verb::post && !parser_->content_length() && !parser_->chunked()) {
            // Reading to the end of the connection would hold any amount of data.
            return Refuse(http::status::length_required, ErrorCode::InvalidArgument, "a request body needs a Content-Length");
        }
        if (parser_->is_done()) return Dispatch();
        if (header.version() >= 11 && beast::iequals(header[http::field::expect], "100-continue")) {
            // The client holds the body back until it hears that it is wanted.
            stream_.expires_after(shared_->options.writeTimeout);
            return net::async_write(stream_, net::buffer(kContinue),
                                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                        if (ec) return self->Close();
                                        self->ReadBody();
                                    });
        }
        ReadBody();
    }

    void ReadBody() {
        stream_.expires_after(shared_->options.bodyTimeout);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Fail(ec);
            self->Dispatch();
        });
    }

    void Fail(beast::error_code ec) {
        if (ec == http::error::body_limit) {
            return Refuse(http::status::payload_too_large, ErrorCode::ResourceExhausted, "request body too large");
        }
        // Malformed framing (conflicting lengths among it) is answered; a closed peer is not.
        if (ec.category() == http::make_error_code(http::error::bad_target).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            return Refuse(http::status::bad_request, ErrorCode::InvalidArgument, "malformed request");
        }
        // Timed out, closed by the peer or cut off: nobody to answer.
        Close();
    }

    void Dispatch() {
        auto& request = parser_->get();
        ServiceRequest call;
        call.method = std::string(request.method_string());
        const auto target = request.target();
        call.path = std::string(RoutePath(std::string_view(target.data(), target.size())));
        if (auto it = request.find(http::field::authorization); it != request.end()) call.authorization = std::string(it->value());
        call.hasOrigin = request.find(http::field::origin) != request.end();
        call.sourceAddress = address_;
        call.body = std::move(request.body());
        keepAlive_ = request.keep_alive();
        version_ = request.version();
        stream_.expires_never();  // the service's time is not the client's
        shared_->service.Handle(std::move(call), [self = shared_from_this()](ServiceResponse response) {
            // On this connection's loop (a reply made at once, or a save it committed itself) or
            // a thread of the store (one that waited for a group commit): either way the reply
            // is written on the loop.
            net::dispatch(self->stream_.get_executor(), [self, response = std::move(response)]() mutable {
                self->Reply(std::move(response), self->keepAlive_);
            });
        });
    }

    void Refuse(http::status status, ErrorCode code, std::string_view message) {
        version_ = 11;
        Reply(ServiceResponse{static_cast<int>(status), ErrorBody(code, message)}, false);
    }

    void Reply(ServiceResponse response, bool keepAlive) {
        response_ = {};
        response_.result(static_cast<unsigned>(response.status));
        response_.version(version_);
        response_.set(http::field::content_type, response.contentType);
        if (!response.allow.empty()) response_.set(http::field::allow, response.allow);
        if (response.retryAfterSeconds > 0) response_.set(http::field::retry_after, std::to_string(response.retryAfterSeconds));
        response_.keep_alive(keepAlive);
        response_.body() = std::move(response.body);
        response_.prepare_payload();
        stream_.expires_after(shared_->options.writeTimeout);
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            if (!self->response_.keep_alive()) return self->Linger();
            self->ReadRequest();
        });
    }

    // Half-closes, then drops what the client still sends until it closes too (or enough).
    void Linger() {
        boost::system::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.expires_after(kLingerTime);
        lingered_ = 0;
        DropInput();
    }

    void DropInput() {
        stream_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->lingered_ += n;
            if (ec || self->lingered_ >= kLingerBytes) return self->Close();
            self->DropInput();
        });
    }

    void Close() {
        boost::system::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.close();
    }

    beast::tcp_stream stream_;
    std::shared_ptr<Shared> shared_;
    beast::flat_buffer buffer_{kReadBufferLimit};
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    std::string address_;
    bool headerStarted_ = false;
    SteadyClock::time_point waitStart_;
    std::array<char, 4096> scratch_{};
    std::size_t lingered_ = 0;
    bool keepAlive_ = true;
    unsigned version_ = 11;
};

}  // namespace

// One event loop per thread, each owning the connections it was given: no loop shares a lock or
// a strand with another, and a connection's handlers never run on two threads.
struct ServiceHost::Server {
    explicit Server(unsigned threadCount) : loops(MakeLoops(threadCount)) {}
    static std::vector<std::unique_ptr<net::io_context>> MakeLoops(unsigned count) {
        std::vector<std::unique_ptr<net::io_context>> made;
        for (unsigned i = 0; i < std::max(count, 1u); ++i) made.push_back(std::make_unique<net::io_context>(1));
        return made;
    }
    std::vector<std::unique_ptr<net::io_context>> loops;  // declared first: the acceptor uses the first
    tcp::acceptor acceptor{*loops.front()};
    net::steady_timer acceptRetry{*loops.front()};
    std::size_t nextLoop = 0;
    std::shared_ptr<Shared> shared;
    std::vector<std::thread> threads;
    std::atomic<bool> running{false};

    // `cap()` names the cap passed; it is built only for the line the throttle lets through.
    template <class Cap>
    void TurnAwayOver(tcp::socket socket, LogThrottle& log, Cap&& cap) {
        if (const auto count = log.Count(SteadyMs())) {
            Log::Warning("backend: turned away " + std::to_string(*count) + " connection" + (*count == 1 ? "" : "s") +
                         " with 503 since the last such line, over " + cap());
        }
        if (shared->turningAway >= kMaxTurningAway) {
            boost::system::error_code ignored;
            socket.close(ignored);
            return;
        }
        std::make_shared<TurnAway>(std::move(socket), shared)->Start();
    }

    void Accept() {
        net::io_context& loop = *loops[nextLoop++ % loops.size()];
        acceptor.async_accept(loop, [this](boost::system::error_code ec, tcp::socket socket) {
            if (ec == net::error::operation_aborted || !acceptor.is_open()) return;
            if (ec) {
                // Out of descriptors, most likely: wait a little instead of spinning.
                Log::Warning("backend: cannot accept a connection: " + ec.message());
                acceptRetry.expires_after(kAcceptRetry);
                acceptRetry.async_wait([this](boost::system::error_code e) {
                    if (!e) Accept();
                });
                return;
            }
            boost::system::error_code peerError;
            const auto peer = socket.remote_endpoint(peerError);
            std::string address = peerError ? std::string() : peer.address().to_string();
            if (shared->open >= shared->options.maxConnections) {
                TurnAwayOver(std::move(socket), shared->overTotal, [this] {
                    return "the cap of " + std::to_string(shared->options.maxConnections) + " connections at once";
                });
            } else if (!shared->Admit(address)) {
                TurnAwayOver(std::move(socket), shared->overAddress, [this, &address] {
                    return "the cap of " + std::to_string(shared->options.maxConnectionsPerAddress) + " per address (" +
                           address + " the last)";
                });
            } else {
                std::make_shared<Session>(std::move(socket), shared, std::move(address))->Start();
            }
            Accept();
        });
    }
};

ServiceHost::ServiceHost(ServiceOptions options, HostOptions host)
    : hostOptions_(host), service_(std::make_unique<Service>(std::move(options))) {}

ServiceHost::~ServiceHost() {
    Stop();
    // The service goes first: writes still committing post their replies into the stopped event
    // loop, which drops them when it goes.
    service_.reset();
    server_.reset();
}

bool ServiceHost::Start(const std::string& host, int port) {
    if (server_) return server_->running;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = hostOptions_.threads > 0 ? hostOptions_.threads : std::clamp(cores / 2, 2u, 8u);
    server_ = std::make_unique<Server>(threads);
    HostOptions served = hostOptions_;
    if (const std::size_t room = ConnectionRoom(); room < served.maxConnections) {
        Log::Warning("backend: serving at most " + std::to_string(room) +
                     " connections at once, all the open-file limit leaves room for (raise it with ulimit -n)");
        served.maxConnections = room;
    }
    server_->shared = std::make_shared<Shared>(*service_, served);
    boost::system::error_code ec;
    const auto address = net::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec);
    auto& acceptor = server_->acceptor;
    if (!ec) {
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        Log::Error("backend: cannot bind " + host + ":" + std::to_string(port) + ": " + ec.message());
        server_.reset();
        return false;
    }
    port_ = acceptor.local_endpoint().port();
    host_ = host;
    server_->Accept();
    server_->running = true;
    for (auto& loop : server_->loops) {
        server_->threads.emplace_back([io = loop.get()] {
            pthread_setname_np(pthread_self(), "http-loop");
            auto work = net::make_work_guard(*io);  // idle loops wait for their next connection
            io->run();
        });
    }
    Log::Info("backend: serving on " + BaseUrl());
    return true;
}

void ServiceHost::Stop() {
    if (!server_ || !server_->running) return;
    server_->running = false;
    for (auto& loop : server_->loops) loop->stop();
    for (auto& t : server_->threads) t.join();
    server_->threads.clear();
    boost::system::error_code ec;
    server_->acceptor.close(ec);
    // The loop is stopped: close every connection from here so clients hear of it at once.
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(server_->shared->mutex);
        for (auto& [key, weak] : server_->shared->sessions) {
            if (auto session = weak.lock()) open.push_back(std::move(session));
        }
    }
    for (auto& session : open) session->CloseNow();
}

bool ServiceHost::IsRunning() const { return server_ && server_->running; }

std::string ServiceHost::BaseUrl() const {
    // An IPv6 address goes in brackets, or its colons would read as the port's.
    const std::string host = host_.find(':') == std::string::npos ? host_ : "[" + host_ + "]";
    return "http://" + host + ":" + std::to_string(port_);
}

std::size_t ServiceHost::OpenConnections() const { return server_ ? server_->shared->open.load() : 0; }

std::uint64_t ServiceHost::TurnedAway() const {
    return server_ ? server_->shared->overTotal.Total() + server_->shared->overAddress.Total() : 0;
}

}  // namespace server
