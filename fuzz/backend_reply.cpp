// Replies of the back end reach the client over HTTP; a broken or hostile service may send any
// body with any status. The client must turn each into a result or a BackendError, and the
// game must read the player's record from a result or refuse it with RecordConversionError.
// The first input byte picks the HTTP status; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/backend/BackendClient.h"
#include "engine/backend/ErrorCode.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/online/GetMeDto.h"

namespace {

using engine::backend::BackendError;

constexpr int kStatuses[] = {200, 400, 401, 403, 404, 413, 429, 500, 503, 0, 99999};

// The record's text, or none when the reply is refused.
std::optional<std::string> RecordText(const engine::OrderedJson& result) {
    try {
        return GetMeDto::FromJson(result).ToString();
    } catch (const RecordConversionError&) {
        // the sign-in manager logs it and keeps the last record
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    engine::backend::TransportReply reply;
    reply.reached = true;
    reply.status = kStatuses[size > 0 ? data[0] % std::size(kStatuses) : 0];
    reply.body = std::string(fuzzsupport::Text(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0));

    engine::OrderedJson body;
    try {
        body = engine::backend::ReadServiceReply(reply, "fuzz");
    } catch (const BackendError& e) {
        e.Code();
        return 0;
    }
    // The same body as each kind of reply the client expects.
    engine::backend::ReadSignInReply(body);
    if (body.contains("values")) engine::backend::ReadConfigValues(body["values"]);
    if (body.contains("result")) RecordText(body["result"]);
    RecordText(body);
    return 0;
}
