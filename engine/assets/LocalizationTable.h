#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One string table: entries by key, each with a text per language code ("en", "ja", "ko").
// On disk a JSON object: { "name": "...", "entries": { "KEY": { "en": "...", "ja": "..." } } }.
class LocalizationTable {
public:
    LocalizationTable() = default;
    explicit LocalizationTable(std::string name) : name_(std::move(name)) {}

    // Parses the JSON form; none (with the reason in `error`) when the text is not a table.
    // Entries whose texts are not strings are skipped and listed in `error`.
    static std::optional<LocalizationTable> Parse(std::string_view json, std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    // The text of `key` in `language`; null when the table has no such text.
    const std::string* Find(std::string_view key, std::string_view language) const;
    bool Contains(std::string_view key) const;
    void Set(std::string key, std::string language, std::string text);
    // Every key, in the order they were first added.
    const std::vector<std::string>& Keys() const { return order_; }
    std::size_t Size() const { return order_.size(); }

private:
    std::string name_;
    std::vector<std::string> order_;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> entries_;
};

}  // namespace engine
