// Request bodies come from any client that reaches the port: every body must be refused with a
// reason or read into a record or events that keep the service's rules, never crash it; the plain
// reading of a save must agree with the full one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/service/PlainSaveBody.h"
#include "server/service/Requests.h"

namespace {

const server::RequestLimits& Limits() {
    static const server::RequestLimits limits = [] {
        server::RequestLimits l;
        l.record.knownPhotos = std::make_shared<server::PhotoCatalog>(std::vector<std::int32_t>{100101, 100102, 100201, 100202});
        return l;
    }();
    return limits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto& limits = Limits();
    std::string error;
    if (auto plain = server::ReadPlainSaveBody(body, limits)) {
        // The plain reading of a save agrees with the JSON tree's whenever it takes the body.
        auto tree = server::ReadFunctionData(body, limits, error);
        if (!tree) std::abort();
        if (server::ParseUpdateData(*tree, limits.record, error) != plain) std::abort();
        error.clear();
    }
    if (auto record = server::ReadUpdateRequest(body, limits, error)) {
        // What passes holds distinct known ids, non-negative counts and known goods only.
        for (std::size_t i = 0; i < record->photoList.size(); ++i) {
            if (!limits.record.knownPhotos->Contains(record->photoList[i])) std::abort();
            for (std::size_t j = 0; j < i; ++j) {
                if (record->photoList[i] == record->photoList[j]) std::abort();
            }
        }
        // A save holds all three balances, each once.
        if (record->currency.size() != 3) std::abort();
        for (const auto& [key, balance] : record->currency) {
            if (!server::IsKnownGoodsKey(key) || balance < 0) std::abort();
        }
        if (record->gamePlayCount < 0 || record->maxScore < 0 || record->maxFever < 0) std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    error.clear();
    server::ReadFunctionData(body, limits, error);
    error.clear();
    if (auto events = server::ReadEventsRequest(body, limits, "owner", error)) {
        if (events->size() > limits.maxEventsPerRequest) std::abort();
        for (const auto& event : *events) {
            for (const auto& [name, value] : event.params) {
                if (name == "userUID" && value != "owner") std::abort();  // never someone else's
            }
        }
    }
    return 0;
}
