#pragma once
#include <memory>
#include <string>

namespace Parvell::InGame::Data {

// One named tuning value, kept as text and parsed on each read.
struct GlobalValue {
    std::string ID;
    std::string Value;
};

using GlobalValuePtr = std::shared_ptr<const GlobalValue>;

}  // namespace Parvell::InGame::Data
