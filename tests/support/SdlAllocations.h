#pragma once
// Watches the blocks SDL (and SDL_image and SDL_mixer, which allocate through it) asks for
// while it lives; SDL's own allocator still does the work.
#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace testsupport {

class SdlAllocations {
public:
    SdlAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        count_ = 0;
        SDL_SetMemoryFunctions(
            [](size_t n) { return Note(n), malloc_(n); }, [](size_t k, size_t n) { return Note(k * n), calloc_(k, n); },
            [](void* p, size_t n) { return Note(n), realloc_(p, n); }, [](void* p) { free_(p); });
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocations(const SdlAllocations&) = delete;
    SdlAllocations& operator=(const SdlAllocations&) = delete;

    // The largest single block asked for, and how many were asked for.
    static std::size_t Largest() { return largest_; }
    static std::size_t Count() { return count_; }

private:
    static void Note(std::size_t n) {
        largest_ = std::max(largest_, n);
        ++count_;
    }
    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline std::size_t largest_ = 0;
    static inline std::size_t count_ = 0;
};

}  // namespace testsupport
