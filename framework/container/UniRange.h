#pragma once
#include <utility>

namespace Parvell::Util::Container {

// A start and an end; no order between them is enforced.
template <class T>
struct UniRange {
    T start{};
    T end{};

    UniRange() = default;
    UniRange(T s, T e) : start(std::move(s)), end(std::move(e)) {}
    void Deconstruct(T& outStart, T& outEnd) const {
        outStart = start;
        outEnd = end;
    }
};

}  // namespace Parvell::Util::Container
