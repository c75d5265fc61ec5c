#pragma once
#include <cstdint>

namespace engine {

// A component's place in step order: its object's place (the scene's rank in the top byte, the
// kept scene last; the object's place among the scene's objects below), then its own place among
// its object's components; compared in that order.
struct StepKey {
    std::uint64_t object = 0;
    std::uint32_t component = 0;

    friend bool operator<(const StepKey& a, const StepKey& b) {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    }
    friend bool operator==(const StepKey&, const StepKey&) = default;
};

}  // namespace engine
