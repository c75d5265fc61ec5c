#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Key/value settings of the player: ints, floats and texts. Backed by a JSON file written to a
// temporary file and renamed, so a crash never leaves it half written; or in memory only.
// A missing or corrupt file gives an empty store with one warning.
class SettingsStore {
public:
    // path empty: in memory only.
    explicit SettingsStore(std::string path = "");

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store to its file (no-op in memory). False when the write failed.
    bool Save();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
};

// The running engine's settings store.
class Settings {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
