/*
 * Draws every number from one 64-bit state shared by the process, so a result depends on the seed
 * and on how many draws came before it.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {
namespace {
// splitmix64 seeding a xorshift64* generator: small, fast and fully reproducible.
std::uint64_t g_state = static_cast<std::uint64_t>(
    std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

std::uint64_t Random::Next() {
    g_state ^= g_state >> 12;
    g_state ^= g_state << 25;
    g_state ^= g_state >> 27;
    return g_state * 2685821657736338717ull;
}

// A zero state would stay zero through the shifts and xors of Next, hence the replacement by 1.
void Random::InitState(std::uint64_t seed) {
    g_state = SplitMix(seed);
    if (g_state == 0) g_state = 1;
}

// Subtracting in 64 bits keeps the widest int range from overflowing. For 3 and 7 the span is 4,
// so the result is 3 to 6. An empty range returns without advancing the state.
int Random::Range(int min, int max) {
    if (min >= max) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both ends are reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
