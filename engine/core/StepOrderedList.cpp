/*
 * Keeps components sorted by the key stored when they were placed, which lets insertion and
 * removal use binary search. That stored key must not change while a component is listed, or the
 * searches would miss it.
 */
#include "engine/core/StepOrderedList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

StepKey StepOrderedList::ListedKey(const Component* c, std::uint64_t Component::*at) { return {c->*at, c->order_}; }

void StepOrderedList::Place(Component* c) {
    const StepKey key = ListedKey(c, at_);
    const auto at = std::upper_bound(items_.begin(), items_.end(), key,
                                     [this](const StepKey& k, const Component* e) { return k < ListedKey(e, at_); });
    items_.insert(at, c);
}

void StepOrderedList::TakeOut(const std::vector<Component*>& sorted) {
    // Where each one sits (keys are unique), in ascending order as the keys are.
    std::vector<std::size_t> at;
    auto from = items_.begin();
    for (Component* c : sorted) {
        const StepKey key = ListedKey(c, at_);
        // The input is sorted too, so each search resumes where the last one ended. A component
        // that isn't listed leaves `from` at the next larger key.
        from = std::lower_bound(from, items_.end(), key,
                                [this](const Component* e, const StepKey& k) { return ListedKey(e, at_) < k; });
        // Later keys are larger still, so none of them can be listed.
        if (from == items_.end()) break;
        if (*from == c) at.push_back(static_cast<std::size_t>(from - items_.begin()));
    }
    TakePlacesOut(at, items_);
}

}  // namespace engine
