#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/StepKey.h"

namespace engine {

class Component;

// Components in step order, found by the key each was placed at (the object part kept on the
// component for this list, which stays while it is listed, so the order holds even after its
// object moved and before it is placed again). Every component listed is alive.
class StepOrderedList {
public:
    // `at`: the component's member holding the object part of the key it was placed at.
    explicit StepOrderedList(std::uint64_t Component::*at) : at_(at) {}

    // The key c was placed at in lists of this member.
    static StepKey ListedKey(const Component* c, std::uint64_t Component::*at);

    const std::vector<Component*>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    Component* operator[](std::size_t i) const { return items_[i]; }

    void Clear() { items_.clear(); }
    // Adds c after every component: for lists built whole in step order.
    void Append(Component* c) { items_.push_back(c); }
    // Puts c at its place in step order, by its key.
    void Place(Component* c);
    // Takes out these components (sorted by their keys) where they are listed; those not listed
    // are passed over. The rest keep their order.
    void TakeOut(const std::vector<Component*>& sorted);
    // Takes out every component `drop` says to, keeping the order of the rest.
    template <class F>
    void EraseIf(F drop) {
        std::erase_if(items_, drop);
    }

private:
    std::uint64_t Component::*at_;
    std::vector<Component*> items_;
};

// Takes the places `at` (ascending) out of each of the lists, which run side by side.
template <class... Lists>
void TakePlacesOut(const std::vector<std::size_t>& at, Lists&... lists) {
    if (at.empty()) return;
    // Close the gaps run by run: the stretches between taken places move down in one go.
    auto close = [&](auto& list) {
        std::size_t write = at.front();
        for (std::size_t i = 0; i < at.size(); ++i) {
            const std::size_t begin = at[i] + 1;
            const std::size_t end = i + 1 < at.size() ? at[i + 1] : list.size();
            for (std::size_t r = begin; r < end; ++r) list[write++] = list[r];
        }
        list.resize(write);
    };
    (close(lists), ...);
}

}  // namespace engine
