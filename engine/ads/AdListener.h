#pragma once
#include <memory>

namespace engine::ads {

// Base of every object that an advert SDK calls back later. The SDK keeps only the weak life
// token and drops a callback whose listener has gone, so a listener may be destroyed at any
// time without a dangling call.
class AdListener {
public:
    AdListener() : life_(std::make_shared<char>(0)) {}
    // A copy is a new listener with a life of its own.
    AdListener(const AdListener&) : life_(std::make_shared<char>(0)) {}
    AdListener& operator=(const AdListener&) { return *this; }
    virtual ~AdListener() = default;

    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

}  // namespace engine::ads
