#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every handle to it; `object` is cleared when the object is destroyed.
struct Life {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything that lives in a scene (game objects and components).
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the process, never reused.
    std::uint64_t InstanceId() const { return id_; }
    // The token that weak handles share (internal to handles).
    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
    Object();

private:
    std::shared_ptr<detail::Life> life_;
    std::uint64_t id_;
};

}  // namespace engine
