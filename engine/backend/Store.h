#pragma once
#include "engine/backend/PlayerRecord.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine::backend {

struct UserRow {
    std::string id;
    std::int64_t createdMs = 0;
    std::int64_t lastSignInMs = 0;
};

struct StoredEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
    std::int64_t receivedMs = 0;
};

// A store failure (cannot open, a statement failed, a stored row is not what we wrote).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's SQLite database: users (token hashes only), records and analytics events.
// WAL journal; every write runs in one transaction; only prepared statements with bound values.
// Thread-safe: one connection behind a mutex.
class Store {
public:
    // Opens (creating when missing) the database at `path`; ":memory:" for a private one.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    UserRow CreateUser(const std::string& id, const std::string& tokenHash, std::int64_t nowMs);
    std::optional<UserRow> FindUserByTokenHash(const std::string& tokenHash);

    // The user's record, created from `newPlayer` when the user has none yet.
    PlayerRecord GetOrCreateRecord(const std::string& userId, const PlayerRecord& newPlayer, std::int64_t nowMs);
    // Replaces the five members the game writes, keeping the stored remote data; creates the record
    // from `newPlayer` first when missing. Returns the stored record.
    PlayerRecord ReplaceRecord(const std::string& userId, const PlayerRecord& update,
                               const PlayerRecord& newPlayer, std::int64_t nowMs);
    std::optional<PlayerRecord> FindRecord(const std::string& userId);

    void AppendEvents(const std::string& userId, const std::vector<StoredEvent>& events, std::int64_t nowMs);
    // The user's events in the order they were received.
    std::vector<StoredEvent> Events(const std::string& userId);

private:
    class Statement;
    class Transaction;
    std::optional<PlayerRecord> FindRecordLocked(const std::string& userId);
    void InsertRecordLocked(const std::string& userId, const PlayerRecord& record, std::int64_t nowMs);
    void Exec(const char* sql);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace engine::backend
