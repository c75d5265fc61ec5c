#pragma once
#include <utility>
#include <vector>

namespace Parvell::Util::Container {

// A leader with its members (none at construction).
template <class TLeader, class TMember>
struct UniGroup {
    TLeader Leader{};
    std::vector<TMember> Members;

    UniGroup() = default;
    explicit UniGroup(TLeader leader) : Leader(std::move(leader)) {}
};

}  // namespace Parvell::Util::Container
