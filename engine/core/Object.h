#pragma once
#include <cstdint>

#include "engine/base/Trackable.h"

namespace engine {

// Base of everything that lives in a scene (game objects and components). Weak handles
// (Ref<T>) read it as none once it is destroyed.
class Object : public Trackable {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the process, never reused.
    std::uint64_t InstanceId() const { return id_; }

protected:
    Object();

private:
    std::uint64_t id_;
};

}  // namespace engine
