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

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool Contains(const K& key) const { return _index.find(key) != _index.end(); }

    // The value under key; throws std::out_of_range when the key is absent.
    const V& At(const K& key) const { return _entries[IndexOf(key)].second; }
    V& At(const K& key) { return _entries[IndexOf(key)].second; }

    // Pointer to the value under key, or nullptr when absent (valid until the next change).
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    // Inserts at the end, or replaces the value in place (the key keeps its position).
    void Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }
    // As above; a new key is moved into its entry (the index keeps a copy).
    void Set(K&& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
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
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        const std::size_t pos = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }

    // Entries in insertion order. Values are changed through At/Find/Set, never via iteration,
    // so the index cannot drift from the keys.
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const Entry& EntryAt(std::size_t position) const { return _entries.at(position); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    std::size_t IndexOf(const K& key) const {
        auto it = _index.find(key);
        if (it == _index.end()) throw std::out_of_range("The given key was not present in the map.");
        return it->second;
    }
    void Append(const K& key, V value) {
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    std::vector<Entry> _entries;
    std::unordered_map<K, std::size_t, Hash, Eq> _index;
};

}  // namespace Parvell::Util
