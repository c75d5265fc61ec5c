#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++) {}

// A destroyed object reads as none through every handle from here on.
Object::~Object() { EndLife(); }

}  // namespace engine
