#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Parvell::Util::Container {

// A hash map that data assets and components can keep as a field. Reading a missing key
// throws std::out_of_range; nothing is inserted by a read (operator[] is not offered).
template <class TKey, class TValue, class Hash = std::hash<TKey>, class Eq = std::equal_to<TKey>>
class UniDictionary : public std::unordered_map<TKey, TValue, Hash, Eq> {
    using Base = std::unordered_map<TKey, TValue, Hash, Eq>;

public:
    UniDictionary() { ConstructorSynchronization(0); }
    UniDictionary(const Base& other) : Base(other) { ConstructorSynchronization(0); }
    UniDictionary(std::initializer_list<std::pair<const TKey, TValue>> pairs) : Base(pairs) {
        ConstructorSynchronization(0);
    }
    explicit UniDictionary(std::size_t capacity) : Base(capacity) { ConstructorSynchronization(capacity); }
    // The same four, with the key comparer (hash and equality) the map uses.
    explicit UniDictionary(const Hash& hash, const Eq& eq = Eq()) : Base(0, hash, eq) { ConstructorSynchronization(0); }
    UniDictionary(const Base& other, const Hash& hash, const Eq& eq = Eq())
        : Base(other.begin(), other.end(), 0, hash, eq) {
        ConstructorSynchronization(0);
    }
    UniDictionary(std::initializer_list<std::pair<const TKey, TValue>> pairs, const Hash& hash, const Eq& eq = Eq())
        : Base(pairs, 0, hash, eq) {
        ConstructorSynchronization(0);
    }
    UniDictionary(std::size_t capacity, const Hash& hash, const Eq& eq = Eq()) : Base(capacity, hash, eq) {
        ConstructorSynchronization(capacity);
    }

    TValue& operator[](const TKey&) = delete;

    const TValue& Get(const TKey& key) const {
        auto it = this->find(key);
        if (it == this->end()) throw std::out_of_range("The given key was not present in the dictionary.");
        return it->second;
    }
    TValue& Get(const TKey& key) {
        auto it = this->find(key);
        if (it == this->end()) throw std::out_of_range("The given key was not present in the dictionary.");
        return it->second;
    }
    // The indexer's write: inserts or replaces.
    void Set(const TKey& key, TValue value) { this->insert_or_assign(key, std::move(value)); }
    // Throws std::invalid_argument when the key is present.
    void Add(const TKey& key, TValue value) {
        if (!TryAdd(key, std::move(value)))
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    bool TryAdd(const TKey& key, TValue value) { return this->try_emplace(key, std::move(value)).second; }
    bool Remove(const TKey& key) { return this->erase(key) != 0; }
    bool Remove(const TKey& key, TValue& value) {
        auto it = this->find(key);
        if (it == this->end()) return false;
        value = std::move(it->second);
        this->erase(it);
        return true;
    }
    bool ContainsKey(const TKey& key) const { return this->find(key) != this->end(); }
    const TValue* TryGetValue(const TKey& key) const {
        auto it = this->find(key);
        return it == this->end() ? nullptr : &it->second;
    }
    void Clear() { this->clear(); }

private:
    // Hook for keeping an editor-side copy in step; nothing to do at run time.
    void ConstructorSynchronization(std::size_t) {}
};

}  // namespace Parvell::Util::Container
