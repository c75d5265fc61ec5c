/*
 * Forwards sign-in and function calls to the SDK an app holds; without one it returns a task that
 * is already finished, with no user for a sign-in and an Unavailable error for a function call.
 */
#include "engine/backend/Auth.h"

#include "engine/backend/ErrorCode.h"

namespace engine::backend {

Task<std::optional<AuthUser>> Auth::SignInAnonymouslyAsync() const {
    if (sdk_) return sdk_->SignInAnonymously();
    TaskCompletionSource<std::optional<AuthUser>> source;
    source.SetResult(std::optional<AuthUser>{});
    return source.GetTask();
}

Task<engine::OrderedJson> Functions::CallAsync(std::string name, const engine::OrderedJson& data) const {
    if (sdk_) return sdk_->CallFunction(region_, std::move(name), data);
    TaskCompletionSource<engine::OrderedJson> source;
    source.SetException(std::make_exception_ptr(BackendError(ErrorCode::Unavailable, "no back end is configured")));
    return source.GetTask();
}

}  // namespace engine::backend
