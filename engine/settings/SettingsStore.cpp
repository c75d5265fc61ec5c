/*
 * Holds the settings as one JSON object in memory, loaded once by the constructor and written back
 * only by Save. Getters match the stored JSON type strictly and fall back to the caller's default
 * on a missing key or another type. values_ must stay an object, since the key operations rely on
 * it.
 */
#include "engine/settings/SettingsStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/JsonInput.h"

namespace engine {

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::ifstream in(path_);
    if (!in) return;  // first run: nothing saved yet
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ParseJsonInput<nlohmann::json>(text.str(), "settings file " + path_);
    if (!parsed.is_object()) {
        Log::Warning("settings file " + path_ + " is unreadable (" +
                     (parsed.is_discarded() ? "not valid JSON" : "not a JSON object") + "); starting with empty settings");
        return;
    }
    values_ = std::move(parsed);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    // A hand-edited number too large for an int is no value, rather than a wrapped one.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                it->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Log::Warning("setting " + key + " holds " + it->dump() + ", too large for an integer; using " +
                     std::to_string(defaultValue));
        return defaultValue;
    }
    return it->get<int>();
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    // Integers don't count: a hand-written 1 gives the default, while SetFloat(1) is saved as 1.0
    // and reads back.
    if (it == values_.end() || !it->is_number_float()) return defaultValue;
    return it->get<float>();
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void SettingsStore::SetInt(const std::string& key, int value) { values_[key] = value; }
void SettingsStore::SetFloat(const std::string& key, float value) { values_[key] = static_cast<double>(value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }
void SettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }
// An empty object rather than null, on which DeleteKey would throw.
void SettingsStore::DeleteAll() { values_ = nlohmann::json::object(); }

bool SettingsStore::Save() {
    if (path_.empty()) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path_);
    // A failure here isn't reported on its own; it shows when the temporary file can't be opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Next to the target, so the rename stays within one directory.
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            Log::Error("cannot write settings file " + temp);
            return false;
        }
        out << values_.dump();
        // Forces buffered text out, so that a full disk is noticed before the old file is
        // replaced.
        out.flush();
        if (!out) {
            Log::Error("cannot write settings file " + temp);
            return false;
        }
    }
    // The stream is closed by now. If the rename fails, the previous file stays and the values
    // remain in memory for another Save.
    fs::rename(temp, target, ec);
    if (ec) {
        Log::Error("cannot replace settings file " + path_ + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
