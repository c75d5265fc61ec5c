/*
 * Hands back-end calls straight to a Service in the same process, without a socket. Send runs
 * Handle on the calling thread, so it returns only when the service has answered.
 */
#include "engine/backend/Service.h"
#include "engine/backend/Transport.h"

namespace engine::backend {
namespace {

class LocalTransport final : public Transport {
public:
    explicit LocalTransport(Service& service) : service_(service) {}

    TransportReply Send(const std::string& method, const std::string& path, const std::string& bearer,
                        const std::string& body) override {
        ServiceRequest request;
        request.method = method;
        request.path = path;
        // Service::Authenticate expects the whole header value, so the scheme goes in front of the
        // token.
        if (!bearer.empty()) request.authorization = "Bearer " + bearer;
        request.body = body;
        const ServiceResponse response = service_.Handle(request);
        return TransportReply{true, response.status, response.body, {}};
    }

private:
    // Not owned: the Service must outlive this transport.
    Service& service_;
};

}  // namespace

std::unique_ptr<Transport> MakeLocalTransport(Service& service) { return std::make_unique<LocalTransport>(service); }

}  // namespace engine::backend
