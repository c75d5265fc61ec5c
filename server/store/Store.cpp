#include "server/store/Store.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

namespace server {
namespace {

using engine::Log;

// Saves taken into one transaction at most; more wait for the next one.
constexpr std::size_t kMaxGroup = 1024;
// Journal pages (4 KiB each, SQLite's default page size) after which the checkpoint thread copies
// the journal back into the database: about 8 MB. Each checkpoint holds the writer off for the
// moment its restart takes (two fsyncs), so they come no more often than they must.
constexpr int kCheckpointPages = 2000;
// Past this the writer waits for a checkpoint before its next group (about 16 MB).
constexpr int kWalLimitPages = 4096;
// What a restarted journal is cut back to: above its usual size, so only a burst is given back.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=12582912";
// How long the checkpoint's restart waits for readers to leave the journal (the writer waits too).
constexpr int kRestartWaitMs = 100;
// Longest the writer waits for a checkpoint past the hard limit before it commits all the same.
constexpr auto kStallLimit = std::chrono::seconds(1);

// One prepared statement; values are always bound, never spliced into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
            throw StoreError(std::string("prepare failed: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Starts a new run: the previous one's row and values are dropped.
    Statement& Start() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return *this;
    }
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
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt_);
        throw StoreError("statement failed: " + message);
    }
    // Runs a statement that returns no rows, and leaves it ready for the next run.
    void Run() {
        Step();
        sqlite3_reset(stmt_);
    }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    // Ends the run early (drops the read lock a pending row holds).
    void Finish() { sqlite3_reset(stmt_); }
    // Finishes the statement when the scope ends, however it ends.
    struct Finishing {
        Statement& statement;
        ~Finishing() { statement.Finish(); }
    };

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("bind failed: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError(text);
    }
}

// The database holds record data and token hashes: create it for the owner alone, before
// SQLite does (its -wal and -shm files take the database file's mode), and tighten files an older
// version left readable.
void CreatePrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return;  // sqlite3_open reports the reason
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"}) ::chmod((path + suffix).c_str(), S_IRUSR | S_IWUSR);
}

// The journal settings and the tables, on the writer's connection. Refuses a file SQLite could
// only open for reading (an immutable file, a read-only mount): every save would fail.
void Prepare(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1) throw StoreError("it is read-only");
    Exec(db, "PRAGMA journal_mode=WAL");
    // NORMAL in WAL mode survives a crash of the process (the case that matters here); only a
    // power loss may drop the latest commits, never corrupt the file.
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "PRAGMA foreign_keys=ON");
    // Checkpoints run on their own thread, never inside a request's commit.
    Exec(db, "PRAGMA wal_autocheckpoint=0");
    Exec(db, kJournalSizeLimit);
    Exec(db,
         "CREATE TABLE IF NOT EXISTS users("
         " id TEXT PRIMARY KEY,"
         " token_hash TEXT NOT NULL UNIQUE,"
         " created_ms INTEGER NOT NULL,"
         " last_sign_in_ms INTEGER NOT NULL)");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS records("
         " user_id TEXT PRIMARY KEY REFERENCES users(id),"
         " photo_list TEXT NOT NULL,"
         " currency TEXT NOT NULL,"
         " game_play_count INTEGER NOT NULL,"
         " max_score INTEGER NOT NULL,"
         " max_fever INTEGER NOT NULL,"
         " remote_data TEXT NOT NULL,"
         " updated_ms INTEGER NOT NULL)");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS events("
         " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
         " user_id TEXT NOT NULL REFERENCES users(id),"
         " name TEXT NOT NULL,"
         " params TEXT NOT NULL,"
         " received_ms INTEGER NOT NULL)");
    Exec(db, "CREATE INDEX IF NOT EXISTS events_by_user ON events(user_id, seq)");
}

PlayerRecord RecordFromRow(const Statement& st, int first) {
    PlayerRecord record;
    if (!PhotoListFromText(st.Text(first), record.photoList) || !CurrencyFromText(st.Text(first + 1), record.currency) ||
        !RemoteDataFromText(st.Text(first + 5), record.remoteData)) {
        throw StoreError("the stored record of a user is damaged");
    }
    record.gamePlayCount = static_cast<std::int32_t>(st.Int(first + 2));
    record.maxScore = static_cast<std::int32_t>(st.Int(first + 3));
    record.maxFever = static_cast<std::int32_t>(st.Int(first + 4));
    return record;
}

constexpr const char* kRecordColumns = "photo_list, currency, game_play_count, max_score, max_fever, remote_data";

}  // namespace

// An open database connection with the server's settings.
class Store::Connection {
public:
    explicit Connection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open the database " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* Db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Store::Reader {
public:
    explicit Reader(const std::string& path)
        : connection_(path),
          byToken_(connection_.Db(),
                   "SELECT u.id, r.photo_list, r.currency, r.game_play_count, r.max_score, r.max_fever, r.remote_data"
                   " FROM users u LEFT JOIN records r ON r.user_id = u.id WHERE u.token_hash = ?1"),
          userId_(connection_.Db(), "SELECT id FROM users WHERE token_hash = ?1"),
          record_(connection_.Db(), (std::string("SELECT ") + kRecordColumns + " FROM records WHERE user_id = ?1").c_str()),
          events_(connection_.Db(), "SELECT name, params, received_ms FROM events WHERE user_id = ?1 ORDER BY seq") {}

    std::optional<TokenOwner> FindByTokenHash(const std::string& tokenHash) {
        Statement& st = byToken_.Start().Bind(1, tokenHash);
        Statement::Finishing finish{st};
        if (!st.Step()) return std::nullopt;
        TokenOwner owner{st.Text(0), std::nullopt};
        if (!st.IsNull(1)) owner.record = RecordFromRow(st, 1);
        return owner;
    }

    std::optional<std::string> FindUserId(const std::string& tokenHash) {
        Statement& st = userId_.Start().Bind(1, tokenHash);
        Statement::Finishing finish{st};
        if (!st.Step()) return std::nullopt;
        return st.Text(0);
    }

    std::optional<PlayerRecord> FindRecord(const std::string& userId) {
        Statement& st = record_.Start().Bind(1, userId);
        Statement::Finishing finish{st};
        if (!st.Step()) return std::nullopt;
        return RecordFromRow(st, 0);
    }

    std::vector<StoredEvent> Events(const std::string& userId) {
        Statement& st = events_.Start().Bind(1, userId);
        Statement::Finishing finish{st};
        std::vector<StoredEvent> out;
        while (st.Step()) {
            StoredEvent event;
            event.name = st.Text(0);
            event.receivedMs = st.Int(2);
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

private:
    Connection connection_;
    Statement byToken_;
    Statement userId_;
    Statement record_;
    Statement events_;
};

namespace {

class StoreWriter final : public Store::Writer {
public:
    explicit StoreWriter(sqlite3* db)
        : db_(db),
          begin_(db, "BEGIN IMMEDIATE"),
          commit_(db, "COMMIT"),
          rollback_(db, "ROLLBACK"),
          savepoint_(db, "SAVEPOINT job"),
          release_(db, "RELEASE job"),
          undo_(db, "ROLLBACK TO job"),
          insertUser_(db, "INSERT INTO users(id, token_hash, created_ms, last_sign_in_ms) VALUES(?1, ?2, ?3, ?3)"),
          record_(db, (std::string("SELECT ") + kRecordColumns + " FROM records WHERE user_id = ?1").c_str()),
          insertRecord_(db,
                        "INSERT INTO records(user_id, photo_list, currency, game_play_count, max_score, max_fever,"
                        " remote_data, updated_ms) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
          ownerByToken_(db,
                        "SELECT u.id, r.remote_data FROM users u LEFT JOIN records r ON r.user_id = u.id"
                        " WHERE u.token_hash = ?1"),
          updateRecord_(db,
                        "UPDATE records SET photo_list = ?2, currency = ?3, game_play_count = ?4, max_score = ?5,"
                        " max_fever = ?6, updated_ms = ?7 WHERE user_id = ?1"),
          insertEvent_(db, "INSERT INTO events(user_id, name, params, received_ms) VALUES(?1, ?2, ?3, ?4)") {}

    void Begin() { begin_.Start().Run(); }
    void Commit() { commit_.Start().Run(); }
    void Rollback() {
        if (!sqlite3_get_autocommit(db_)) rollback_.Start().Run();
    }
    void Savepoint() { savepoint_.Start().Run(); }
    void Release() { release_.Start().Run(); }
    void Undo() {
        undo_.Start().Run();
        release_.Start().Run();
    }
    // False once SQLite has rolled the whole transaction back by itself (disk full, I/O error).
    bool InTransaction() const { return !sqlite3_get_autocommit(db_); }

    UserRow CreateUser(const std::string& id, const std::string& tokenHash, std::int64_t nowMs) override {
        insertUser_.Start().Bind(1, id).Bind(2, tokenHash).Bind(3, nowMs).Run();
        return UserRow{id, nowMs, nowMs};
    }

    PlayerRecord GetOrCreateRecord(const std::string& userId, const PlayerRecord& newPlayer, std::int64_t nowMs) override {
        {
            Statement& st = record_.Start().Bind(1, userId);
            Statement::Finishing finish{st};
            if (st.Step()) return RecordFromRow(st, 0);
        }
        InsertRecord(userId, newPlayer, nowMs);
        return newPlayer;
    }

    std::optional<std::string> ReplaceRecordByTokenHash(const std::string& tokenHash, const RecordUpdate& update,
                                                        const PlayerRecord& newPlayer, std::int64_t nowMs) override {
        // Two plain statements by key: a RETURNING clause would gather its row in a temporary table.
        std::string userId;
        std::optional<std::string> remoteData;
        {
            Statement& st = ownerByToken_.Start().Bind(1, tokenHash);
            Statement::Finishing finish{st};
            if (!st.Step()) return std::nullopt;
            userId = st.Text(0);
            if (!st.IsNull(1)) remoteData = st.Text(1);
        }
        if (!remoteData) {
            // The player's first save: the rest of their record starts as the new player's.
            remoteData = RemoteDataToText(newPlayer.remoteData);
            InsertRecord(userId, update.photoList, update.currency, update.gamePlayCount, update.maxScore,
                         update.maxFever, *remoteData, nowMs);
            return remoteData;
        }
        updateRecord_.Start()
            .Bind(1, userId)
            .Bind(2, update.photoList)
            .Bind(3, update.currency)
            .Bind(4, std::int64_t{update.gamePlayCount})
            .Bind(5, std::int64_t{update.maxScore})
            .Bind(6, std::int64_t{update.maxFever})
            .Bind(7, nowMs)
            .Run();
        return remoteData;
    }

    void AppendEvents(const std::string& userId, const std::vector<StoredEvent>& events, std::int64_t nowMs) override {
        for (const auto& event : events) {
            engine::OrderedJson params = engine::OrderedJson::array();
            for (const auto& [name, value] : event.params) params.push_back({name, value});
            insertEvent_.Start().Bind(1, userId).Bind(2, event.name).Bind(3, params.dump()).Bind(4, nowMs).Run();
        }
    }

private:
    void InsertRecord(const std::string& userId, const PlayerRecord& record, std::int64_t nowMs) {
        InsertRecord(userId, PhotoListToText(record.photoList), CurrencyToText(record.currency), record.gamePlayCount,
                     record.maxScore, record.maxFever, RemoteDataToText(record.remoteData), nowMs);
    }
    void InsertRecord(const std::string& userId, const std::string& photos, const std::string& currency,
                      std::int32_t gamePlayCount, std::int32_t maxScore, std::int32_t maxFever,
                      const std::string& remoteData, std::int64_t nowMs) {
        insertRecord_.Start()
            .Bind(1, userId)
            .Bind(2, photos)
            .Bind(3, currency)
            .Bind(4, std::int64_t{gamePlayCount})
            .Bind(5, std::int64_t{maxScore})
            .Bind(6, std::int64_t{maxFever})
            .Bind(7, remoteData)
            .Bind(8, nowMs)
            .Run();
    }

    sqlite3* db_;
    Statement begin_, commit_, rollback_, savepoint_, release_, undo_;
    Statement insertUser_, record_, insertRecord_, ownerByToken_, updateRecord_, insertEvent_;
};

}  // namespace

Store::Store(const std::string& path) : path_(path) {
    CreatePrivateFile(path);
    auto connection = std::make_unique<Connection>(path);
    sqlite3* db = connection->Db();
    try {
        Prepare(db);
    } catch (const StoreError& e) {
        throw StoreError("cannot use the database " + path + ": " + e.what());
    }
    sqlite3_wal_hook(db, &Store::OnWalCommit, this);
    writerConnection_ = std::move(connection);
    writer_ = std::make_unique<StoreWriter>(db);
    committer_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "store-commit");
        CommitLoop();
    });
    replier_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "store-reply");
        ReplyLoop();
    });
    checkpointer_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "store-checkpt");
        CheckpointLoop();
    });
}

Store::~Store() {
    {
        std::lock_guard lock(writeMutex_);
        stopping_ = true;
    }
    writeWake_.notify_all();
    committer_.join();
    {
        std::lock_guard lock(replyMutex_);
        replyStop_ = true;
    }
    replyWake_.notify_all();
    replier_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointStop_ = true;
    }
    checkpointWake_.notify_all();
    checkpointer_.join();
    readers_.clear();
    writer_.reset();
    writerConnection_.reset();  // the last connection to close folds the journal back in
}

void Store::Write(WriteJob job, WriteDone done) {
    {
        std::unique_lock lock(writeMutex_);
        if (stopping_) {
            lock.unlock();
            done(std::make_exception_ptr(StoreError("the store is closing")));
            return;
        }
        if (writing_ || !pending_.empty() || concurrent_ || checkpointTurn_ || walPages_ >= kWalLimitPages) {
            // A commit is under way, or saves are arriving together: this write joins the next
            // group on the writer thread (a lone write committed here would split that group).
            // So it does while a checkpoint holds the writer off: a request's thread never waits
            // for one.
            pending_.push_back(Pending{std::move(job), std::move(done)});
            writeWake_.notify_one();
            return;
        }
        writing_ = true;
    }
    // Nothing else to wait for: committing here saves the wake-ups of the writer thread and of
    // the caller, which are most of what a lone save costs.
    std::vector<Pending> own;
    own.push_back(Pending{std::move(job), std::move(done)});
    CommitGroup(own, true);
}

void Store::WriteAndWait(WriteJob job) {
    std::promise<void> committed;
    auto future = committed.get_future();
    Write(std::move(job), [&committed](std::exception_ptr error) {
        if (error) committed.set_exception(error);
        else committed.set_value();
    });
    future.get();
}

void Store::CommitLoop() {
    bool waited = false;  // for a checkpoint, since the last group
    for (;;) {
        std::vector<Pending> group;
        {
            std::unique_lock lock(writeMutex_);
            writeWake_.wait(lock, [this] { return !writing_ && !checkpointTurn_ && (stopping_ || !pending_.empty()); });
            if (pending_.empty()) return;
            if (!waited && walPages_ >= kWalLimitPages) {
                // The checkpoints fell behind: the journal grows no further until one has run.
                lock.unlock();
                WaitForCheckpoint();
                waited = true;
                continue;
            }
            waited = false;
            writing_ = true;
            const std::size_t n = std::min(pending_.size(), kMaxGroup);
            group.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                group.push_back(std::move(pending_.front()));
                pending_.pop_front();
            }
        }
        CommitGroup(group, false);
    }
}

void Store::CommitGroup(std::vector<Pending>& group, bool own) {
    auto& writer = static_cast<StoreWriter&>(*writer_);
    std::vector<std::exception_ptr> errors(group.size());
    std::exception_ptr groupError;
    // A lone write needs no savepoint: when it fails, the whole transaction is only its own.
    const bool lone = group.size() == 1;
    try {
        writer.Begin();
        for (std::size_t i = 0; i < group.size(); ++i) {
            // Each write of a group in its own savepoint: one that fails takes back only its own part.
            if (!lone) writer.Savepoint();
            try {
                group[i].job(writer);
                if (!lone) writer.Release();
            } catch (...) {
                errors[i] = std::current_exception();
                if (lone || !writer.InTransaction()) throw;  // nothing else to keep, or SQLite gave up the whole transaction
                writer.Undo();
            }
        }
        writer.Commit();
    } catch (...) {
        groupError = std::current_exception();
        try {
            writer.Rollback();
        } catch (const std::exception& e) {
            Log::Error(std::string("backend: rollback failed: ") + e.what());
        }
    }
    std::size_t committed = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (groupError) errors[i] = groupError;
        committed += errors[i] == nullptr;
    }
    bool moreWaiting = false;
    bool wakeWriter = false;
    bool wakeCheckpoint = false;
    {
        std::lock_guard lock(writeMutex_);
        ++commits_;
        committedWrites_ += committed;
        moreWaiting = !pending_.empty();
        writing_ = false;
        concurrent_ = group.size() > 1 || moreWaiting;
        // Writes that queued up behind a caller's own are the writer thread's, as is its stop.
        wakeWriter = own && (moreWaiting || stopping_);
        wakeCheckpoint = checkpointTurn_;
    }
    if (wakeCheckpoint) turnFree_.notify_one();
    if (wakeWriter) writeWake_.notify_one();
    Finished done{std::move(group), std::move(errors)};
    // A caller's own write, or a lone save with nothing behind it, is answered from here (no
    // thread hop); otherwise the callers hear back on the reply thread while the next group's
    // transaction runs.
    if (own || (done.group.size() == 1 && !moreWaiting)) return Answer(done);
    {
        std::lock_guard lock(replyMutex_);
        finished_.push_back(std::move(done));
    }
    replyWake_.notify_one();
}

void Store::Answer(Finished& finished) {
    for (std::size_t i = 0; i < finished.group.size(); ++i) {
        try {
            finished.group[i].done(finished.errors[i]);
        } catch (const std::exception& e) {
            Log::Error(std::string("backend: a write's completion failed: ") + e.what());
        }
    }
}

void Store::ReplyLoop() {
    for (;;) {
        std::deque<Finished> batch;
        {
            std::unique_lock lock(replyMutex_);
            replyWake_.wait(lock, [this] { return replyStop_ || !finished_.empty(); });
            if (finished_.empty()) return;
            batch.swap(finished_);
        }
        for (auto& finished : batch) Answer(finished);
    }
}

std::uint64_t Store::CommitCount() const {
    std::lock_guard lock(writeMutex_);
    return commits_;
}

std::uint64_t Store::CommittedWrites() const {
    std::lock_guard lock(writeMutex_);
    return committedWrites_;
}

CheckpointStats Store::Checkpoints() const {
    std::lock_guard lock(checkpointMutex_);
    return checkpoints_;
}

int Store::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<Store*>(self)->WalGrew(pages);
    return SQLITE_OK;
}

void Store::WalGrew(int pages) {
    walPages_ = pages;
    if (pages < kCheckpointPages || checkpointAsked_.exchange(true)) return;
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointDue_ = true;
    }
    checkpointWake_.notify_one();
}

void Store::WaitForCheckpoint() {
    std::unique_lock lock(checkpointMutex_);
    ++checkpoints_.stalls;
    const std::uint64_t seen = checkpoints_.cycles;
    checkpointDue_ = true;
    checkpointWake_.notify_one();
    checkpointFinished_.wait_for(lock, kStallLimit, [&] { return checkpoints_.cycles != seen || checkpointStop_; });
}

void Store::TakeWriterTurn() {
    std::unique_lock lock(writeMutex_);
    checkpointTurn_ = true;
    turnFree_.wait(lock, [this] { return !writing_; });
    writing_ = true;
    checkpointTurn_ = false;
}

void Store::GiveBackWriterTurn() {
    {
        std::lock_guard lock(writeMutex_);
        writing_ = false;
    }
    writeWake_.notify_one();
}

std::string Store::Checkpoint(sqlite3* db, bool& restarted) {
    // First a passive copy: it never waits for the writer or the readers, saves go on meanwhile.
    int logPages = -1;
    int copied = -1;
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) return sqlite3_errmsg(db);
    if (rc == SQLITE_OK && logPages < 0) return "the database is not in WAL mode";
    if (rc == SQLITE_BUSY) return {};
    // Once everything is copied, the writer's next commit starts the journal anew by itself when
    // no reader is on it: a journal shorter now than what was copied has been.
    if (copied == logPages && walPages_ < logPages) {
        restarted = true;
        return {};
    }
    // A reader still on an older part of the journal (a copy short of the end) would hold the
    // restart up; then the next checkpoint tries again, unless the journal is past its limit.
    if (copied < logPages && walPages_ < kWalLimitPages) return {};
    // With the writer held off, copy what came in meanwhile and wait (briefly) for the readers
    // to leave the journal, so that the next commit writes it from the start.
    TakeWriterTurn();
    rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, &logPages, &copied);
    std::string failure;
    if (rc == SQLITE_OK) {
        walPages_ = 0;
        restarted = true;
    } else if (rc != SQLITE_BUSY) {
        failure = sqlite3_errmsg(db);
    }
    GiveBackWriterTurn();
    return failure;
}

void Store::CheckpointLoop() {
    std::unique_ptr<Connection> connection;
    bool failing = false;  // a failure is logged and no checkpoint has succeeded since
    for (;;) {
        {
            std::unique_lock lock(checkpointMutex_);
            checkpointWake_.wait(lock, [this] { return checkpointStop_ || checkpointDue_; });
            if (checkpointStop_) return;
            checkpointDue_ = false;
        }
        checkpointAsked_ = false;
        std::string failure;
        bool restarted = false;
        try {
            if (!connection) {
                connection = std::make_unique<Connection>(path_);
                sqlite3_busy_timeout(connection->Db(), kRestartWaitMs);
                // A connection opens the journal only when it first reads: until then a
                // checkpoint through it does nothing.
                Exec(connection->Db(), "SELECT count(*) FROM sqlite_master");
            }
            failure = Checkpoint(connection->Db(), restarted);
        } catch (const std::exception& e) {
            failure = e.what();
            connection.reset();
        }
        {
            std::lock_guard lock(checkpointMutex_);
            ++checkpoints_.cycles;
            checkpoints_.restarts += restarted;
            checkpoints_.failures += !failure.empty();
        }
        checkpointFinished_.notify_all();
        if (!failure.empty() && !failing) {
            Log::Warning("backend: a WAL checkpoint failed (" + failure + "); the journal grows until one succeeds");
        } else if (failure.empty() && failing) {
            Log::Info("backend: WAL checkpoints succeed again");
        }
        failing = !failure.empty();
    }
}

std::unique_ptr<Store::Reader> Store::TakeReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!readers_.empty()) {
            auto reader = std::move(readers_.back());
            readers_.pop_back();
            return reader;
        }
    }
    return std::make_unique<Reader>(path_);
}

void Store::GiveBack(std::unique_ptr<Reader> reader) {
    std::lock_guard lock(readersMutex_);
    readers_.push_back(std::move(reader));
}

template <class F>
auto Store::Read(F&& f) {
    auto reader = TakeReader();
    struct Return {
        Store& store;
        std::unique_ptr<Reader>& reader;
        ~Return() { store.GiveBack(std::move(reader)); }
    } giveBack{*this, reader};
    return f(*reader);
}

std::optional<TokenOwner> Store::FindByTokenHash(const std::string& tokenHash) {
    return Read([&](Reader& r) { return r.FindByTokenHash(tokenHash); });
}

std::optional<std::string> Store::FindUserId(const std::string& tokenHash) {
    return Read([&](Reader& r) { return r.FindUserId(tokenHash); });
}

std::optional<PlayerRecord> Store::FindRecord(const std::string& userId) {
    return Read([&](Reader& r) { return r.FindRecord(userId); });
}

std::vector<StoredEvent> Store::Events(const std::string& userId) {
    return Read([&](Reader& r) { return r.Events(userId); });
}

}  // namespace server
