#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A map with text keys that keeps the order in which keys were first added, with a hash index
// beside the entries so that finding, adding or reading a key takes constant time (a plain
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
        if (auto found = Find(key); found != end()) return {found, false};
        index_.emplace(Key(key), size());
        Container::emplace_back(std::forward<K>(key), std::move(value));
        return {std::prev(end()), true};
    }
    template <class K>
    T& operator[](K&& key) {
        if (auto found = Find(key); found != end()) return found->second;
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
        return index_.find(View(key)) != index_.end() ? 1 : 0;
    }
    template <class K>
    iterator find(const K& key) {
        return Find(key);
    }
    template <class K>
    const_iterator find(const K& key) const {
        auto it = index_.find(View(key));
        return it == index_.end() ? end() : begin() + static_cast<difference_type>(it->second);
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
        for (auto it = first; it != last; ++it) index_.erase(index_.find(View(it->first)));
        // The keys are const: entries move up by being made anew in place.
        for (auto it = first; std::next(it, removed) != end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, removed))};
            index_.find(View(it->first))->second = static_cast<size_type>(std::distance(begin(), it));
        }
        Container::resize(size() - static_cast<size_type>(removed));
        return begin() + offset;
    }

    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value) {
        if (auto found = Find(value.first); found != end()) return {found, false};
        index_.emplace(value.first, size());
        Container::push_back(value);
        return {std::prev(end()), true};
    }
    template <class It, class = std::enable_if_t<std::is_convertible_v<
                            typename std::iterator_traits<It>::iterator_category, std::input_iterator_tag>>>
    void insert(It first, It last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

    void clear() noexcept {
        Container::clear();
        index_.clear();
    }
    void swap(IndexedOrderedMap& other) noexcept {
        Container::swap(other);
        index_.swap(other.index_);
    }

    friend bool operator==(const IndexedOrderedMap& a, const IndexedOrderedMap& b) {
        return static_cast<const Container&>(a) == static_cast<const Container&>(b);
    }
    friend bool operator<(const IndexedOrderedMap& a, const IndexedOrderedMap& b) {
        return static_cast<const Container&>(a) < static_cast<const Container&>(b);
    }

private:
    // Keys are looked up as text views, so no key is copied to find it.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    template <class K>
    static std::string_view View(const K& key) {
        return std::string_view(key);
    }
    template <class K>
    iterator Find(const K& key) {
        auto it = index_.find(View(key));
        return it == index_.end() ? end() : begin() + static_cast<difference_type>(it->second);
    }

    std::unordered_map<Key, size_type, Hash, std::equal_to<>> index_;
};

}  // namespace engine
