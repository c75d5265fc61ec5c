#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine::ui {

// An element's style classes in the order they were added, with a hash set beside the list once
// it grows long: a short list is searched in place (most elements have one to three classes),
// a long one by hash, so adding or testing a class never costs the length of the list.
class ClassList {
public:
    // Appends `cls`; false when it is already there.
    bool Add(std::string_view cls);
    // Removes `cls`; false when it was not there.
    bool Remove(std::string_view cls);
    bool Contains(std::string_view cls) const;
    // Removes every class; false when there were none.
    bool Clear();
    const std::vector<std::string>& Items() const { return items_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Longer lists are mirrored in set_.
    static constexpr std::size_t kSearchedInPlace = 8;

    using Set = std::unordered_set<std::string, Hash, std::equal_to<>>;
    std::vector<std::string> items_;
    std::unique_ptr<Set> set_;   // only for long lists: most elements carry no set at all
};

}  // namespace engine::ui
