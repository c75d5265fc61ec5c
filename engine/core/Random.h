#pragma once
#include <cstdint>

namespace engine {

// The engine's one random generator. Tests seed it; distributions are our own so a seed gives
// the same sequence on every standard library.
class Random {
public:
    // Integer in [min, max); min when min >= max.
    static int Range(int min, int max);
    // Float in [min, max] (inclusive).
    static float Range(float min, float max);
    // Float in [0, 1] (inclusive).
    static float Value();
    static void InitState(std::uint64_t seed);

private:
    static std::uint64_t Next();
};

}  // namespace engine
