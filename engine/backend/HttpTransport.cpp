/*
 * Carries back-end calls over HTTP through one httplib client per transport, which keeps its
 * connection open between calls. Send turns its arguments into a GET or a JSON POST and folds the
 * outcome into a TransportReply. A failed exchange is reported in that reply, with the reason in
 * failure.
 */
#include "engine/backend/Transport.h"

#include <httplib.h>

namespace engine::backend {
namespace {

class HttpTransport final : public Transport {
public:
    HttpTransport(const std::string& baseUrl, HttpTimeouts timeouts) : client_(baseUrl) {
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);  // small request/reply pairs: no Nagle wait
        // httplib takes a timeout as whole seconds plus leftover microseconds: 1500 ms becomes
        // 1500000 us, passed as 1 and 500000. Writes share the read timeout.
        const auto connect = std::chrono::duration_cast<std::chrono::microseconds>(timeouts.connect).count();
        const auto read = std::chrono::duration_cast<std::chrono::microseconds>(timeouts.read).count();
        client_.set_connection_timeout(static_cast<time_t>(connect / 1000000), static_cast<time_t>(connect % 1000000));
        client_.set_read_timeout(static_cast<time_t>(read / 1000000), static_cast<time_t>(read % 1000000));
        client_.set_write_timeout(static_cast<time_t>(read / 1000000), static_cast<time_t>(read % 1000000));
    }

    TransportReply Send(const std::string& method, const std::string& path, const std::string& bearer,
                        const std::string& body) override {
        httplib::Headers headers;
        if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
        // Any method other than "GET" goes out as a POST; a GET does not send the body.
        httplib::Result result = method == "GET" ? client_.Get(path.c_str(), headers)
                                                 : client_.Post(path.c_str(), headers, body, "application/json");
        TransportReply reply;
        // An empty result means no HTTP response arrived. A status such as 404 is still a result
        // and takes the path below.
        if (!result) {
            reply.failure = httplib::to_string(result.error());
            return reply;
        }
        reply.reached = true;
        reply.status = result->status;
        reply.body = result->body;
        return reply;
    }

private:
    httplib::Client client_;
};

}  // namespace

std::unique_ptr<Transport> MakeHttpTransport(const std::string& baseUrl, HttpTimeouts timeouts) {
    return std::make_unique<HttpTransport>(baseUrl, timeouts);
}

}  // namespace engine::backend
