#pragma once
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Parvell::Util {

// A map that keeps the order in which keys were first added: a vector of entries plus a hash
// index. Reading a missing key throws std::out_of_range; nothing is ever inserted by a read.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(const K& key) const { return index_.find(key) != index_.end(); }

    // The value under key; throws std::out_of_range when the key is absent.
    const V& At(const K& key) const { return entries_[IndexOf(key)].second; }
    V& At(const K& key) { return entries_[IndexOf(key)].second; }

    // Pointer to the value under key, or nullptr when absent (valid until the next change).
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Inserts at the end, or replaces the value in place (the key keeps its position).
    void Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }

    // Inserts at the end; false (and no change) when the key is already present.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    // Inserts at the end; throws std::invalid_argument when the key is already present.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value)))
            throw std::invalid_argument("An item with the same key has already been added.");
    }

    // Removes the key, keeping the order of the others; false when absent.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // Entries in insertion order. Values are changed through At/Find/Set, never via iteration,
    // so the index cannot drift from the keys.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const Entry& EntryAt(std::size_t position) const { return entries_.at(position); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::size_t IndexOf(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("The given key was not present in the map.");
        return it->second;
    }
    void Append(const K& key, V value) {
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, Hash, Eq> index_;
};

}  // namespace Parvell::Util
