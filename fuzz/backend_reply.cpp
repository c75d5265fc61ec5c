// Replies of the back end reach the client over HTTP; a broken or hostile service may send any
// body with any status. The client must turn each into a result or a BackendError, and the
// game must read the player's record from a result or refuse it with RecordConversionError.
// The first input byte picks the HTTP status; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// The sign-in manager reads each reply into the record the last one replaced: whatever that
// record held (a whole record, or what a refused reply left half read), the reading must give
// what a fresh record would (`fresh`, RecordText of `result`).
void ReadIntoUsedRecord(const engine::OrderedJson& earlier, const engine::OrderedJson& result,
                        const std::optional<std::string>& fresh) {
    GetMeDto used;
    try {
        GetMeDto::Read(earlier, used);
    } catch (const RecordConversionError&) {
    }
    std::optional<std::string> reused;
    try {
        GetMeDto::Read(result, used);
        reused = used.ToString();
    } catch (const RecordConversionError&) {
    }
    if (fresh != reused) std::abort();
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
    const std::optional<std::string> bodyText = RecordText(body);
    if (body.contains("result")) {
        const engine::OrderedJson& result = body["result"];
        const std::optional<std::string> resultText = RecordText(result);
        ReadIntoUsedRecord(result, body, bodyText);
        ReadIntoUsedRecord(body, result, resultText);
    }
    return 0;
}
