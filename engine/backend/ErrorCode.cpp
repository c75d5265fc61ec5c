/*
 * Maps error codes to the status name and HTTP status a reply carries, and turns a wire number
 * back into a code. The functions are plain lookups with no shared state. Service builds its error
 * replies from the first two: InvalidArgument goes out as number 3, "INVALID_ARGUMENT" and HTTP
 * 400.
 */
#include "engine/backend/ErrorCode.h"

namespace engine::backend {

std::string_view ErrorStatusName(ErrorCode code) {
    switch (code) {
        case ErrorCode::Ok: return "OK";
        case ErrorCode::Cancelled: return "CANCELLED";
        case ErrorCode::Unknown: return "UNKNOWN";
        case ErrorCode::InvalidArgument: return "INVALID_ARGUMENT";
        case ErrorCode::DeadlineExceeded: return "DEADLINE_EXCEEDED";
        case ErrorCode::NotFound: return "NOT_FOUND";
        case ErrorCode::PermissionDenied: return "PERMISSION_DENIED";
        case ErrorCode::ResourceExhausted: return "RESOURCE_EXHAUSTED";
        case ErrorCode::Internal: return "INTERNAL";
        case ErrorCode::Unavailable: return "UNAVAILABLE";
        case ErrorCode::Unauthenticated: return "UNAUTHENTICATED";
    }
    // Reached only by a value cast from a number outside the enum. The switch has no default, so a
    // compiler that checks enum switches can warn when a new code lacks a case.
    return "UNKNOWN";
}

int ErrorHttpStatus(ErrorCode code) {
    switch (code) {
        case ErrorCode::Ok: return 200;
        case ErrorCode::InvalidArgument: return 400;
        case ErrorCode::Unauthenticated: return 401;
        case ErrorCode::PermissionDenied: return 403;
        case ErrorCode::NotFound: return 404;
        // Service answers this code for a body over maxBodyBytes, hence 413 (content too large).
        case ErrorCode::ResourceExhausted: return 413;
        case ErrorCode::Cancelled: return 499;
        case ErrorCode::Unavailable: return 503;
        case ErrorCode::DeadlineExceeded: return 504;
        case ErrorCode::Unknown:
        case ErrorCode::Internal: return 500;
    }
    return 500;
}

// 2 has no case of its own: it reaches the default, which gives Unknown as well, as do gaps such
// as 6.
ErrorCode ErrorCodeFromNumber(int number) {
    switch (number) {
        case 0: return ErrorCode::Ok;
        case 1: return ErrorCode::Cancelled;
        case 3: return ErrorCode::InvalidArgument;
        case 4: return ErrorCode::DeadlineExceeded;
        case 5: return ErrorCode::NotFound;
        case 7: return ErrorCode::PermissionDenied;
        case 8: return ErrorCode::ResourceExhausted;
        case 13: return ErrorCode::Internal;
        case 14: return ErrorCode::Unavailable;
        case 16: return ErrorCode::Unauthenticated;
        default: return ErrorCode::Unknown;
    }
}

}  // namespace engine::backend
