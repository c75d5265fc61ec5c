/*
 * Keeps a vector for order and, for long lists, a set for lookup; both must change together, or
 * Contains gives wrong answers.
 */
#include "engine/ui/ClassList.h"

#include <algorithm>

namespace engine::ui {

bool ClassList::Add(std::string_view cls) {
    if (Contains(cls)) return false;
    items_.emplace_back(cls);
    if (set_) {
        set_->emplace(cls);
    } else if (items_.size() > kSearchedInPlace) {
        // The ninth class triggers this; it is already in the list, so the copy includes it.
        set_ = std::make_unique<Set>(items_.begin(), items_.end());
    }
    return true;
}

bool ClassList::Remove(std::string_view cls) {
    if (set_) {
        const auto found = set_->find(cls);
        if (found == set_->end()) return false;
        set_->erase(found);
    }
    // The set survives a list that shrinks again; only Clear drops it.
    const auto it = std::find(items_.begin(), items_.end(), cls);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

bool ClassList::Contains(std::string_view cls) const {
    if (set_) return set_->find(cls) != set_->end();
    return std::find(items_.begin(), items_.end(), cls) != items_.end();
}

bool ClassList::Clear() {
    if (items_.empty()) return false;
    items_.clear();
    set_.reset();
    return true;
}

}  // namespace engine::ui
