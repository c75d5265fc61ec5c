#pragma once
#include <atomic>
#include <cstddef>

namespace engine {

// Bytes of decoded picture pixels, counted from the main thread (textures) and the decoding
// thread (surfaces in hand) alike, and the most there ever were at once.
class PictureMeter {
public:
    void Add(std::size_t bytes) {
        const std::size_t now = held_.fetch_add(bytes) + bytes;
        std::size_t peak = peak_.load();
        while (now > peak && !peak_.compare_exchange_weak(peak, now)) {
        }
    }
    void Sub(std::size_t bytes) { held_.fetch_sub(bytes); }
    std::size_t Held() const { return held_.load(); }
    std::size_t Peak() const { return peak_.load(); }

private:
    std::atomic<std::size_t> held_{0};
    std::atomic<std::size_t> peak_{0};
};

}  // namespace engine
