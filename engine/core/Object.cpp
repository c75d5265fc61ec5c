#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<detail::Life>(detail::Life{this})), id_(g_nextId++) {}

// A destroyed object reads as none through every handle from here on.
Object::~Object() { life_->object = nullptr; }

}  // namespace engine
