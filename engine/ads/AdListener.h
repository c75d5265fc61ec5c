#pragma once
#include "engine/base/Trackable.h"

namespace engine::ads {

// Base of every object that an advert SDK calls back later. The SDK keeps only a weak handle
// and drops a callback whose listener has gone, so a listener may be destroyed at any time
// without a dangling call. A copy is a new listener with a life of its own.
class AdListener : public Trackable {
public:
    AdListener() = default;
    AdListener(const AdListener&) = default;
    AdListener& operator=(const AdListener&) = default;
    virtual ~AdListener() = default;
};

}  // namespace engine::ads
