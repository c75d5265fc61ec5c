#pragma once
#include <utility>

namespace Parvell::Util::Container {

// A key and a value; copies are shallow (a pointer field points at the same object).
template <class T1, class T2>
struct UniPair {
    T1 key{};
    T2 value{};

    UniPair() = default;
    UniPair(T1 k, T2 v) : key(std::move(k)), value(std::move(v)) {}
    void Deconstruct(T1& outKey, T2& outValue) const {
        outKey = key;
        outValue = value;
    }
};

}  // namespace Parvell::Util::Container
