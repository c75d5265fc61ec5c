#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// How deep arrays and objects read from outside the program (files, replies) may nest. Our own
// formats nest four levels at most; copying, comparing and writing a parsed value recurse once
// per level, so a deeper text could exhaust the stack long after it was read.
inline constexpr int kMaxJsonDepth = 100;

namespace detail {

// Builds the value as the parser reads it, leaving out every array or object that opens
// kMaxJsonDepth levels deep (with what it holds). Each event costs the same whatever came
// before it, so reading is linear in the text.
template <class Json>
class ShallowJsonBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(number_integer_t v) { return Value(v); }
    bool number_unsigned(number_unsigned_t v) { return Value(v); }
    bool number_float(number_float_t v, const string_t&) { return Value(v); }
    bool string(string_t& v) { return Value(std::move(v)); }
    bool binary(binary_t& v) { return Value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        if (skipping_ == 0) key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json& Root() { return root_; }
    bool Pruned() const { return pruned_; }

private:
    template <class V>
    bool Value(V&& value) {
        Put(std::forward<V>(value));
        return true;
    }
    // The new value's place: the root, the next item of the open array, or the member of the
    // open object under the last key read.
    template <class V>
    Json* Put(V&& value) {
        if (skipping_ > 0) return &root_;
        if (open_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(Json(std::forward<V>(value)));
            return &parent.back();
        }
        Json& member = parent[key_];
        member = Json(std::forward<V>(value));
        return &member;
    }
    bool Open(Json&& empty) {
        if (skipping_ > 0 || static_cast<int>(open_.size()) >= kMaxJsonDepth) {
            pruned_ = true;
            ++skipping_;
            return true;
        }
        open_.push_back(Put(std::move(empty)));
        return true;
    }
    bool Close() {
        if (skipping_ > 0) --skipping_;
        else open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> open_;  // the arrays and objects being filled, outermost first
    string_t key_;
    int skipping_ = 0;         // depth inside a left-out array or object
    bool pruned_ = false;
};

}  // namespace detail

// Parses JSON that comes from outside the program, without exceptions: a discarded value when
// the text is not JSON. Arrays and objects nested deeper than kMaxJsonDepth are left out (a
// member or item that was one is dropped) with one warning naming `origin`. Linear in the
// text for any shape (a JSON array of many objects included).
template <class Json>
Json ParseJsonInput(std::string_view text, std::string_view origin) {
    detail::ShallowJsonBuilder<Json> builder;
    if (!Json::sax_parse(text, &builder)) return Json(Json::value_t::discarded);
    if (builder.Pruned()) {
        Log::Warning(std::string(origin) + ": parts nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels are left out");
    }
    return std::move(builder.Root());
}

}  // namespace engine
