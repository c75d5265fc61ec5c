#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/util/EnumTraits.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// A per-type cache of enumeration value names: each name is built once per run and then
// served from the table. Main thread only.
template <Util::TracedEnum T>
class EnumString {
public:
    EnumString() = delete;

    // The value's name (decimal for a value without a member); the same string object on
    // every call for one value, valid for the rest of the run.
    static const std::string& ToString(T value) {
        State& s = Get();
        if (const std::string* const* name = s.index.Find(value)) return **name;
        return Store(s, value);
    }

    // Stores the names of all members in ascending value order. Members already stored keep
    // their entry, so warming the cache twice, or after ToString, is harmless.
    static void AllCaching() {
        State& s = Get();
        for (T v : Util::EnumValuesAscending<T>())
            if (!s.index.Contains(v)) Store(s, v);
    }

    // The stored (value, name) pairs in the order they were added.
    static std::vector<std::pair<T, std::string_view>> GetEnumerator() {
        std::vector<std::pair<T, std::string_view>> out;
        for (const auto& [value, name] : Get().index) out.emplace_back(value, *name);
        return out;
    }

    static std::size_t Count() { return Get().index.Size(); }

private:
    struct State {
        std::deque<std::string> names;  // a deque keeps handed-out references stable
        Util::OrderedMap<T, const std::string*> index;
    };
    static State& Get() {
        static State state;
        return state;
    }
    static const std::string& Store(State& s, T value) {
        s.names.push_back(Util::EnumName(value));
        s.index.Add(value, &s.names.back());
        return s.names.back();
    }
};

}  // namespace Parvell::Core
