#pragma once
#include <cstdint>

namespace Parvell::Core {

// An item of a weighted pick that states its own weight.
class IProbability {
public:
    virtual ~IProbability() = default;
    virtual std::int32_t GetWeight() const = 0;
};

}  // namespace Parvell::Core
