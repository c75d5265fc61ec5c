#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A map with text keys that keeps the order in which keys were first added, with a hash index
// beside the entries so that finding or adding a key takes constant time (a plain
// list of entries costs a search per key, and the square of the member count to read an
// object). The object type of OrderedJson; its members are the ones a JSON object needs.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedOrderedMap : private std::vector<std::pair<const Key, T>, Allocator> {
    using Container = std::vector<std::pair<const Key, T>, Allocator>;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename Container::value_type;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using allocator_type = typename Container::allocator_type;
    using reference = typename Container::reference;
    using const_reference = typename Container::const_reference;
    using pointer = typename Container::pointer;
    using const_pointer = typename Container::const_pointer;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using reverse_iterator = typename Container::reverse_iterator;
    using const_reverse_iterator = typename Container::const_reverse_iterator;
    using key_compare = std::equal_to<>;

    IndexedOrderedMap() = default;
    explicit IndexedOrderedMap(const Allocator& alloc) : Container(alloc) {}
    template <class It>
    IndexedOrderedMap(It first, It last, const Allocator& alloc = Allocator()) : Container(alloc) {
        insert(first, last);
    }
    IndexedOrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : IndexedOrderedMap(init.begin(), init.end(), alloc) {}

    using Container::begin;
    using Container::cbegin;
    using Container::cend;
    using Container::crbegin;
    using Container::crend;
    using Container::empty;
    using Container::end;
    using Container::get_allocator;
    using Container::max_size;
    using Container::rbegin;
    using Container::rend;
    using Container::reserve;
    using Container::size;

    // Adds the key at the end; an existing key keeps its place and value.
    template <class K>
    std::pair<iterator, bool> emplace(K&& key, T&& value) {
        const std::size_t hash = HashFor(View(key));
        if (auto found = Find(View(key), hash); found != end()) return {found, false};
        Container::emplace_back(std::forward<K>(key), std::move(value));
        Index(size() - 1, hash);
        return {std::prev(end()), true};
    }
    template <class K>
    T& operator[](K&& key) {
        // One probe: emplace gives back the entry already there.
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K>
    const T& operator[](const K& key) const {
        return at(key);
    }
    template <class K>
    T& at(const K& key) {
        auto found = Find(key);
        if (found == end()) throw std::out_of_range("key not found");
        return found->second;
    }
    template <class K>
    const T& at(const K& key) const {
        auto found = Find(key);
        if (found == end()) throw std::out_of_range("key not found");
        return found->second;
    }
    template <class K>
    size_type count(const K& key) const {
        return FindIn(View(key), HashFor(View(key))) != kNone ? 1 : 0;
    }
    template <class K>
    iterator find(const K& key) {
        return Find(key);
    }
    template <class K>
    const_iterator find(const K& key) const {
        const std::size_t at = FindIn(View(key), HashFor(View(key)));
        return at == kNone ? end() : begin() + static_cast<difference_type>(at);
    }

    // Removing keeps the order of the others; later entries move up one place.
    template <class K, class = std::enable_if_t<!std::is_convertible_v<const K&, const_iterator>>>
    size_type erase(const K& key) {
        auto found = Find(key);
        if (found == end()) return 0;
        erase(found, std::next(found));
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        if (first == last) return first;
        const auto removed = std::distance(first, last);
        const auto offset = std::distance(begin(), first);
        // The keys are const: entries move up by being made anew in place.
        for (auto it = first; std::next(it, removed) != end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, removed))};
        }
        Container::resize(size() - static_cast<size_type>(removed));
        if (!slots_.empty()) Rehash(slots_.size());   // every later entry moved: costs what the move did
        return begin() + offset;
    }

    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value) {
        const std::size_t hash = HashFor(View(value.first));
        if (auto found = Find(View(value.first), hash); found != end()) return {found, false};
        Container::push_back(value);
        Index(size() - 1, hash);
        return {std::prev(end()), true};
    }
    template <class It, class = std::enable_if_t<std::is_convertible_v<
                            typename std::iterator_traits<It>::iterator_category, std::input_iterator_tag>>>
    void insert(It first, It last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

    void clear() noexcept {
        Container::clear();
        slots_.clear();
    }
    void swap(IndexedOrderedMap& other) noexcept {
        Container::swap(other);
        slots_.swap(other.slots_);
    }

    friend bool operator==(const IndexedOrderedMap& a, const IndexedOrderedMap& b) {
        return static_cast<const Container&>(a) == static_cast<const Container&>(b);
    }
    friend bool operator<(const IndexedOrderedMap& a, const IndexedOrderedMap& b) {
        return static_cast<const Container&>(a) < static_cast<const Container&>(b);
    }

private:
    // The index: open addressing over a power-of-two table at most half full, each slot the
    // entry's position plus one (0: free) and part of its key's hash, so a lookup rarely
    // compares texts and the table copies as one block. A map of a few entries (most JSON
    // objects) has none and is searched through: that costs no more than hashing.
    struct Slot {
        std::uint32_t entry = 0;
        std::uint32_t tag = 0;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kUnindexed = 8;   // entries searched through before an index

    template <class K>
    static std::string_view View(const K& key) {
        return std::string_view(key);
    }
    static std::size_t HashOf(std::string_view key) noexcept { return std::hash<std::string_view>{}(key); }
    // The key's hash when the map has an index; 0 when it has none (it is searched through, and
    // the first index is built by a rehash).
    std::size_t HashFor(std::string_view key) const noexcept { return slots_.empty() ? 0 : HashOf(key); }
    static std::uint32_t TagOf(std::size_t hash) noexcept {
        return static_cast<std::uint32_t>(hash ^ (static_cast<std::uint64_t>(hash) >> 32));
    }
    // The slot of the key, or the free slot where it would go (the table is never full).
    std::size_t Probe(std::string_view key, std::size_t hash) const noexcept {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = TagOf(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.entry == 0) return i;
            if (slot.tag == tag && std::string_view(Container::operator[](slot.entry - 1).first) == key) return i;
        }
    }
    // The position of the key's entry, or kNone.
    std::size_t FindIn(std::string_view key, std::size_t hash) const noexcept {
        if (slots_.empty()) {
            for (std::size_t i = 0; i < size(); ++i)
                if (std::string_view(Container::operator[](i).first) == key) return i;
            return kNone;
        }
        const Slot& slot = slots_[Probe(key, hash)];
        return slot.entry == 0 ? kNone : slot.entry - 1;
    }
    iterator Find(std::string_view key, std::size_t hash) {
        const std::size_t at = FindIn(key, hash);
        return at == kNone ? end() : begin() + static_cast<difference_type>(at);
    }
    template <class K>
    iterator Find(const K& key) {
        return Find(View(key), HashFor(View(key)));
    }
    // Enters the entry at `position` (its key not yet indexed, `hash` its HashFor) into the index.
    void Index(std::size_t position, std::size_t hash) {
        if (slots_.empty() && size() <= kUnindexed) return;
        if (2 * size() > slots_.size()) {
            Rehash(slots_.empty() ? 4 * kUnindexed : 2 * slots_.size());
            return;   // the rehash indexed every entry, the new one too
        }
        slots_[Probe(View(Container::operator[](position).first), hash)] = {static_cast<std::uint32_t>(position + 1), TagOf(hash)};
    }
    void Rehash(std::size_t slots) {
        slots_.assign(slots, Slot{});
        if (slots == 0) return;
        for (std::size_t i = 0; i < size(); ++i) {
            const std::string_view key = View(Container::operator[](i).first);
            const std::size_t hash = HashOf(key);
            slots_[Probe(key, hash)] = {static_cast<std::uint32_t>(i + 1), TagOf(hash)};
        }
    }

    std::vector<Slot> slots_;
};

}  // namespace engine
