/*
 * Adapts the transport interface to direct calls on a Service: Send packs its arguments into a
 * ServiceRequest, waits for HandleNow and passes the status and body back as the reply.
 */
#include "server/service/LocalTransport.h"

namespace server {
namespace {

using engine::backend::TransportReply;

class LocalTransport final : public engine::backend::Transport {
public:
    explicit LocalTransport(Service& service) : service_(service) {}

    TransportReply Send(const std::string& method, const std::string& path, const std::string& bearer,
                        const std::string& body) override {
        ServiceRequest request;
        request.method = method;
        request.path = path;
        // An empty `bearer` leaves the authorization unset instead of sending the word "Bearer"
        // with no token.
        if (!bearer.empty()) request.authorization = "Bearer " + bearer;
        request.sourceAddress = "local";
        request.body = body;
        const ServiceResponse response = service_.HandleNow(std::move(request));
        // The leading true is fixed, so a refusal by the service shows only in the status and
        // body.
        return TransportReply{true, response.status, response.body, {}};
    }

private:
    Service& service_;
};

}  // namespace

std::unique_ptr<engine::backend::Transport> MakeLocalTransport(Service& service) {
    return std::make_unique<LocalTransport>(service);
}

}  // namespace server
