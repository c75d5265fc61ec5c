#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Trackable.h"

namespace engine::ads {

// How a simulated SDK hands its callbacks to the game: always on the main thread, on a later
// frame through the main-thread queue (after an optional delay of real time), or inside the
// call itself when a test asks for inline delivery.
class AdDispatch {
public:
    AdDispatch();

    void SetInline(bool inlineDelivery) { inline_ = inlineDelivery; }
    bool Inline() const { return inline_; }

    // Runs the work at once (inline) or on the first frame at least delaySeconds of real time
    // from now, never earlier than the next frame.
    void Deliver(float delaySeconds, std::function<void()> work);
    // Drops every delivery not yet made (a reset network forgets its old answers).
    void CancelAll();
    // Deliveries posted and not yet made.
    std::size_t Pending() const { return posted_->pending; }

private:
    // The deliveries posted since the last CancelAll: a delivery whose batch has gone is dropped.
    struct Batch : Trackable {
        std::size_t pending = 0;
    };
    static void Schedule(Ref<Batch> batch, double due, std::function<void()> work);

    std::unique_ptr<Batch> posted_;
    bool inline_ = false;
};

}  // namespace engine::ads
