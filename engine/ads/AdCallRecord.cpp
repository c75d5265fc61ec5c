/*
 * Appends calls to one list and answers queries by scanning it, matching names exactly, case
 * included.
 */
#include "engine/ads/AdCallRecord.h"

namespace engine::ads {

void AdCallRecord::Record(std::string name, std::vector<std::string> args) {
    calls_.push_back(AdCall{std::move(name), std::move(args)});
}

// Returns copies that outlive a later Clear; a name recorded twice appears twice.
std::vector<std::string> AdCallRecord::Names() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& call : calls_) names.push_back(call.name);
    return names;
}

int AdCallRecord::Count(const std::string& name) const {
    int count = 0;
    for (const auto& call : calls_) {
        if (call.name == name) ++count;
    }
    return count;
}

int AdCallRecord::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AdCall* AdCallRecord::Last(const std::string& name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        // Points into calls_ itself, so it is valid only until the next Record, which may
        // reallocate, or Clear.
        if (it->name == name) return &*it;
    }
    return nullptr;
}

}  // namespace engine::ads
