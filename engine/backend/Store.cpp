/*
 * Keeps users, their game records and their analytics events in one SQLite connection. Public
 * methods take mutex_ first, and those that write then open a Transaction, run Statements and
 * commit. FindRecordLocked and InsertRecordLocked expect the caller to hold the mutex already, as
 * it is not recursive. An SQLite failure surfaces as StoreError, and unwinding finalizes the
 * statement, rolls back the transaction and releases the mutex in that order. A user must exist
 * before a record or event is stored for it, because both tables reference users(id).
 */
#include "engine/backend/Store.h"

#include <sqlite3.h>

namespace engine::backend {

// One prepared statement; values are always bound, never spliced into the SQL text.
class Store::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // When this throws, the destructor does not run, but SQLite leaves stmt_ null on a failed
        // prepare, so there is nothing to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw StoreError(std::string("prepare failed: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, while the column indexes of Text and Int start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's string need not
    // outlive it.
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("statement failed: ") + sqlite3_errmsg(db_));
    }
    std::string Text(int column) const {
        // The text is fetched before its byte count, since the fetch may convert the value and so
        // change its length. Using the count keeps embedded zero bytes; a NULL column reads as an
        // empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Ready to run again with new values.
    void Reset() {
        sqlite3_reset(stmt_);
        // A reset alone keeps the old values. Clearing turns them into NULL, so a parameter left
        // unbound cannot silently repeat the previous row's value.
        sqlite3_clear_bindings(stmt_);
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("bind failed: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back unless committed, so a failed write leaves nothing behind.
class Store::Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so waiting for another connection happens here
    // and not halfway through a read followed by a write.
    explicit Transaction(Store& store) : store_(store) { store_.Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // Calls sqlite3_exec directly because Exec throws, which a destructor must not do during
        // unwinding.
        if (!done_) sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        store_.Exec("COMMIT");
        // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
        done_ = true;
    }

private:
    Store& store_;
    bool done_ = false;
};

Store::Store(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ is what keeps threads
    // apart: any new method that touches db_ has to hold it.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open the database: " + message);
    }
    try {
        // Waits up to 5 seconds for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL");
        // NORMAL in WAL mode survives a crash of the process (the case that matters here); only a
        // power loss may drop the latest commits, never corrupt the file.
        Exec("PRAGMA synchronous=NORMAL");
        // SQLite keeps this setting per connection, not in the file, so it is set on each open;
        // the REFERENCES clauses below are enforced through it.
        Exec("PRAGMA foreign_keys=ON");
        Exec("CREATE TABLE IF NOT EXISTS users("
             " id TEXT PRIMARY KEY,"
             " token_hash TEXT NOT NULL UNIQUE,"
             " created_ms INTEGER NOT NULL,"
             " last_sign_in_ms INTEGER NOT NULL)");
        Exec("CREATE TABLE IF NOT EXISTS records("
             " user_id TEXT PRIMARY KEY REFERENCES users(id),"
             " photo_list TEXT NOT NULL,"
             " currency TEXT NOT NULL,"
             " game_play_count INTEGER NOT NULL,"
             " max_score INTEGER NOT NULL,"
             " max_fever INTEGER NOT NULL,"
             " remote_data TEXT NOT NULL,"
             " updated_ms INTEGER NOT NULL)");
        Exec("CREATE TABLE IF NOT EXISTS events("
             " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
             " user_id TEXT NOT NULL REFERENCES users(id),"
             " name TEXT NOT NULL,"
             " params TEXT NOT NULL,"
             " received_ms INTEGER NOT NULL)");
        // Serves both the user filter and the seq order of the query in Events, so no separate
        // sort is needed.
        Exec("CREATE INDEX IF NOT EXISTS events_by_user ON events(user_id, seq)");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the handle is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Store::~Store() { sqlite3_close(db_); }

void Store::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is SQLite's own allocation: it is copied, then freed, before the throw.
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError(text);
    }
}

UserRow Store::CreateUser(const std::string& id, const std::string& tokenHash, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    // ?3 appears twice, so a new user's last sign-in equals the creation time. A duplicate id or
    // token hash makes Step throw, and the transaction is rolled back.
    Statement(db_, "INSERT INTO users(id, token_hash, created_ms, last_sign_in_ms) VALUES(?1, ?2, ?3, ?3)")
        .Bind(1, id)
        .Bind(2, tokenHash)
        .Bind(3, nowMs)
        .Step();
    tx.Commit();
    return UserRow{id, nowMs, nowMs};
}

std::optional<UserRow> Store::FindUserByTokenHash(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT id, created_ms, last_sign_in_ms FROM users WHERE token_hash = ?1");
    st.Bind(1, tokenHash);
    // token_hash is UNIQUE, so one step is enough: there is at most one row.
    if (!st.Step()) return std::nullopt;
    return UserRow{st.Text(0), st.Int(1), st.Int(2)};
}

std::optional<PlayerRecord> Store::FindRecordLocked(const std::string& userId) {
    Statement st(db_,
                 "SELECT photo_list, currency, game_play_count, max_score, max_fever, remote_data"
                 " FROM records WHERE user_id = ?1");
    st.Bind(1, userId);
    // An empty result means strictly that no row exists. Undecodable columns throw instead;
    // reporting them as missing would send callers on to an insert that the primary key rejects.
    if (!st.Step()) return std::nullopt;
    PlayerRecord record;
    if (!PhotoListFromText(st.Text(0), record.photoList) || !CurrencyFromText(st.Text(1), record.currency) ||
        !RemoteDataFromText(st.Text(5), record.remoteData)) {
        throw StoreError("the stored record of a user is damaged");
    }
    record.gamePlayCount = static_cast<std::int32_t>(st.Int(2));
    record.maxScore = static_cast<std::int32_t>(st.Int(3));
    record.maxFever = static_cast<std::int32_t>(st.Int(4));
    return record;
}

void Store::InsertRecordLocked(const std::string& userId, const PlayerRecord& record, std::int64_t nowMs) {
    Statement(db_,
              "INSERT INTO records(user_id, photo_list, currency, game_play_count, max_score, max_fever,"
              " remote_data, updated_ms) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, userId)
        .Bind(2, PhotoListToText(record.photoList))
        .Bind(3, CurrencyToText(record.currency))
        .Bind(4, std::int64_t{record.gamePlayCount})
        .Bind(5, std::int64_t{record.maxScore})
        .Bind(6, std::int64_t{record.maxFever})
        .Bind(7, RemoteDataToText(record.remoteData))
        .Bind(8, nowMs)
        .Step();
}

std::optional<PlayerRecord> Store::FindRecord(const std::string& userId) {
    std::lock_guard lock(mutex_);
    return FindRecordLocked(userId);
}

PlayerRecord Store::GetOrCreateRecord(const std::string& userId, const PlayerRecord& newPlayer, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // An existing record is returned without taking the write lock. The mutex, held from lookup to
    // insert, keeps another thread using this Store from creating the same record in between.
    if (auto existing = FindRecordLocked(userId)) return *existing;
    Transaction tx(*this);
    InsertRecordLocked(userId, newPlayer, nowMs);
    tx.Commit();
    return newPlayer;
}

PlayerRecord Store::ReplaceRecord(const std::string& userId, const PlayerRecord& update,
                                  const PlayerRecord& newPlayer, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    auto existing = FindRecordLocked(userId);
    if (!existing) {
        // The insert puts the remote data in place for the UPDATE below, which does not touch that
        // column. Both are in one transaction, so the new player's values are never committed on
        // their own.
        InsertRecordLocked(userId, newPlayer, nowMs);
        existing = newPlayer;
    }
    // Values overwrite without comparison: an update with maxScore 300 over a stored 500 leaves
    // 300.
    Statement(db_,
              "UPDATE records SET photo_list = ?2, currency = ?3, game_play_count = ?4, max_score = ?5,"
              " max_fever = ?6, updated_ms = ?7 WHERE user_id = ?1")
        .Bind(1, userId)
        .Bind(2, PhotoListToText(update.photoList))
        .Bind(3, CurrencyToText(update.currency))
        .Bind(4, std::int64_t{update.gamePlayCount})
        .Bind(5, std::int64_t{update.maxScore})
        .Bind(6, std::int64_t{update.maxFever})
        .Bind(7, nowMs)
        .Step();
    tx.Commit();
    PlayerRecord stored = update;
    // The result mirrors the row without reading it again: five members from the update, remote
    // data from the old or just inserted record.
    stored.remoteData = existing->remoteData;
    return stored;
}

void Store::AppendEvents(const std::string& userId, const std::vector<StoredEvent>& events, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    // Prepared once and rerun for each event. One transaction covers the batch, so a failure at
    // the third event also drops the first two.
    Statement insert(db_, "INSERT INTO events(user_id, name, params, received_ms) VALUES(?1, ?2, ?3, ?4)");
    for (const auto& event : events) {
        nlohmann::ordered_json params = nlohmann::ordered_json::array();
        // Pairs go into an array, not an object, which keeps their order and repeated names:
        // level=3, level=4 becomes [["level","3"],["level","4"]].
        for (const auto& [name, value] : event.params) params.push_back({name, value});
        insert.Reset();
        insert.Bind(1, userId).Bind(2, event.name).Bind(3, params.dump()).Bind(4, nowMs).Step();
    }
    tx.Commit();
}

std::vector<StoredEvent> Store::Events(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT name, params, received_ms FROM events WHERE user_id = ?1 ORDER BY seq");
    st.Bind(1, userId);
    std::vector<StoredEvent> out;
    while (st.Step()) {
        StoredEvent event;
        event.name = st.Text(0);
        event.receivedMs = st.Int(2);
        // With exceptions off, unparsable text gives a value that is not an array, so the event is
        // still returned, without params. Malformed pairs are skipped one by one.
        const auto params = nlohmann::json::parse(st.Text(1), nullptr, false);
        if (params.is_array()) {
            for (const auto& pair : params) {
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
                    event.params.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
                }
            }
        }
        out.push_back(std::move(event));
    }
    return out;
}

}  // namespace engine::backend
