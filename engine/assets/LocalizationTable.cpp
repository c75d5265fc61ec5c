/*
 * Builds a string table from JSON and looks texts up by key and language. Parse adds what it reads
 * through Set, which keeps the hash map and the key list in step, so each key stands once in both.
 */
#include "engine/assets/LocalizationTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/OrderedJson.h"

#include "engine/core/JsonInput.h"

namespace engine {

std::optional<LocalizationTable> LocalizationTable::Parse(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<LocalizationTable> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    engine::OrderedJson doc = ParseJsonInput<engine::OrderedJson>(json, "localisation table");
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    // A missing or non-text "name" is no failure; the table just gets an empty name.
    LocalizationTable table(doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>() : "");
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) return fail("no \"entries\" object");
    table.order_.reserve(entries->size());
    table.entries_.reserve(entries->size());
    // Collects what was left out: {"A": 5, "B": {"en": "x", "ja": 1}} gives "A, B/ja", and B keeps
    // its English text. A key without a single usable text never reaches Set, so the table does
    // not contain it.
    std::string skipped;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        if (!it->is_object()) {
            skipped += (skipped.empty() ? "" : ", ") + it.key();
            continue;
        }
        for (auto lang = it->begin(); lang != it->end(); ++lang) {
            if (!lang->is_string()) {
                skipped += (skipped.empty() ? "" : ", ") + it.key() + "/" + lang.key();
                continue;
            }
            table.Set(it.key(), lang.key(), lang->get<std::string>());
        }
    }
    // Also written on success, so callers must judge by the returned optional and not by `error`.
    if (error) *error = skipped.empty() ? "" : "skipped malformed entries: " + skipped;
    return table;
}

// The pointer survives Set calls for other keys, since the maps do not move their elements when
// they grow.
const std::string* LocalizationTable::Find(std::string_view key, std::string_view language) const {
    auto entry = entries_.find(std::string(key));
    if (entry == entries_.end()) return nullptr;
    auto text = entry->second.find(std::string(language));
    return text == entry->second.end() ? nullptr : &text->second;
}

bool LocalizationTable::Contains(std::string_view key) const { return entries_.count(std::string(key)) > 0; }

void LocalizationTable::Set(std::string key, std::string language, std::string text) {
    // The key is copied here because it is moved into the list next. Setting a known key again
    // keeps its place and overwrites only that language's text.
    auto [entry, inserted] = entries_.try_emplace(key);
    if (inserted) order_.push_back(std::move(key));
    entry->second[std::move(language)] = std::move(text);
}

}  // namespace engine
