#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::backend {

// Error kinds the service answers with and the client reports; the numbers are stable wire values.
enum class ErrorCode {
    Ok = 0,
    Cancelled = 1,
    Unknown = 2,
    InvalidArgument = 3,
    DeadlineExceeded = 4,
    NotFound = 5,
    PermissionDenied = 7,
    ResourceExhausted = 8,
    Internal = 13,
    Unavailable = 14,
    Unauthenticated = 16,
};

// "INVALID_ARGUMENT" and so on.
std::string_view ErrorStatusName(ErrorCode code);
// The HTTP status the service sends for the code.
int ErrorHttpStatus(ErrorCode code);
// Reverse of the wire number; Unknown for numbers we do not know.
ErrorCode ErrorCodeFromNumber(int number);

// A failure reported by the back end (or by the client when it could not reach it).
class BackendError : public std::runtime_error {
public:
    BackendError(ErrorCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    ErrorCode Code() const { return code_; }
    int CodeNumber() const { return static_cast<int>(code_); }

private:
    ErrorCode code_;
};

}  // namespace engine::backend
