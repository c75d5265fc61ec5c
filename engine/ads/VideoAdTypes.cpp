/*
 * Turns the video network's error and completion codes into text, with one overload of Name for
 * each enum. The results are string literals, so callers can keep the pointer and must not free
 * it.
 */
#include "engine/ads/VideoAdTypes.h"

namespace engine::ads {

const char* Name(VideoInitError error) {
    switch (error) {
        case VideoInitError::Unknown: return "Unknown";
        case VideoInitError::InternalError: return "InternalError";
        case VideoInitError::InvalidArgument: return "InvalidArgument";
        case VideoInitError::AdBlocked: return "AdBlocked";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default, which lets compilers warn when a new enumerator lacks a case.
    return "Unknown";
}

const char* Name(VideoLoadError error) {
    switch (error) {
        case VideoLoadError::Unknown: return "Unknown";
        case VideoLoadError::NotInitialized: return "NotInitialized";
        case VideoLoadError::InternalError: return "InternalError";
        case VideoLoadError::InvalidArgument: return "InvalidArgument";
        case VideoLoadError::NoFill: return "NoFill";
        case VideoLoadError::Timeout: return "Timeout";
    }
    return "Unknown";
}

const char* Name(VideoShowError error) {
    switch (error) {
        case VideoShowError::NotInitialized: return "NotInitialized";
        case VideoShowError::NotReady: return "NotReady";
        case VideoShowError::PlayerError: return "PlayerError";
        case VideoShowError::InvalidArgument: return "InvalidArgument";
        case VideoShowError::NoConnection: return "NoConnection";
        case VideoShowError::AlreadyShowing: return "AlreadyShowing";
        case VideoShowError::InternalError: return "InternalError";
        case VideoShowError::Timeout: return "Timeout";
    }
    // This enum has no Unknown enumerator, so here the text means an out-of-range value, unlike in
    // the other overloads, where it can also be a real one.
    return "Unknown";
}

const char* Name(VideoShowCompletion completion) {
    switch (completion) {
        case VideoShowCompletion::Skipped: return "Skipped";
        case VideoShowCompletion::Completed: return "Completed";
        case VideoShowCompletion::Unknown: return "Unknown";
    }
    return "Unknown";
}

}  // namespace engine::ads
