#pragma once
#include "server/rules/PlayerRecord.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

namespace server {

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

// What the checkpoint thread has done so far (for tests, the bench and the operator's log).
struct CheckpointStats {
    std::uint64_t cycles = 0;    // checkpoints run (a passive copy, then the restart when it could)
    std::uint64_t restarts = 0;  // checkpoints that copied the whole journal so the next commit starts it anew
    std::uint64_t failures = 0;  // checkpoints SQLite refused with an error
    std::uint64_t stalls = 0;    // times the writer waited for a checkpoint, the journal being past its limit
};

// Who holds a token, and their record when they have one yet.
struct TokenOwner {
    std::string userId;
    std::optional<PlayerRecord> record;
};

// A store failure (cannot open, a statement failed, a stored row is not what we wrote).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's SQLite database: users (token hashes only), records and analytics events.
// WAL journal, synchronous=NORMAL; only prepared statements (prepared once per connection) with
// bound values. The file and its -wal/-shm companions are readable by the owner only.
//
// Reads run at once on pooled reader connections, from any thread. Writes are committed in
// groups: while saves come one at a time, a write that finds no commit under way and none queued
// is committed at once on the caller's thread (a lone save pays no thread hand-off); the writes
// that arrive while a commit runs all go into the next single transaction on the writer thread,
// each in its own savepoint. Each caller hears back only after the transaction holding its write
// has committed (on its own thread, the writer thread, or a reply thread while the next group
// commits). WAL checkpoints run on a thread of their own, never inside a request's commit: once the
// journal passes a few MB the checkpoint thread copies it into the database file while saves go on,
// then holds the writer off for the moment it takes to copy the rest and (readers allowing) have
// the next commit write the journal from its start; journal_size_limit gives back what a burst
// grew it by. Should the journal pass its hard limit all the same (a checkpoint that cannot keep
// up), the writer waits for the next checkpoint before its next group: the journal stays bounded
// under any load. A checkpoint that fails is logged once, until one succeeds again.
class Store {
public:
    class Writer;
    // Runs inside the group's transaction on the writer thread; throws to undo its own part.
    using WriteJob = std::function<void(Writer&)>;
    // Runs once the group is committed (null) or failed (the error): on the caller's own thread
    // (inside Write), the writer thread or the store's reply thread.
    using WriteDone = std::function<void(std::exception_ptr)>;

    // Opens (creating when missing) the database file at `path`; a StoreError naming the file when
    // it cannot be opened, is no SQLite database or can only be read.
    explicit Store(const std::string& path);
    // Commits what was already handed in, then closes.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Commits the write now when the store is idle, else queues it for the next group commit.
    void Write(WriteJob job, WriteDone done);
    // Queues a write and waits until it is committed; rethrows its failure.
    void WriteAndWait(WriteJob job);

    // One query: the token's owner and their record; none when no user holds the token.
    std::optional<TokenOwner> FindByTokenHash(const std::string& tokenHash);
    // The id of the user holding the token; none when nobody does.
    std::optional<std::string> FindUserId(const std::string& tokenHash);
    std::optional<PlayerRecord> FindRecord(const std::string& userId);
    // The user's events in the order they were received.
    std::vector<StoredEvent> Events(const std::string& userId);

    // Group commits so far and the writes they held (for tests and the operator's log).
    std::uint64_t CommitCount() const;
    std::uint64_t CommittedWrites() const;
    CheckpointStats Checkpoints() const;

private:
    class Connection;
    class Reader;
    struct Pending {
        WriteJob job;
        WriteDone done;
    };
    std::unique_ptr<Reader> TakeReader();
    void GiveBack(std::unique_ptr<Reader> reader);
    template <class F>
    auto Read(F&& f);
    void CommitLoop();
    // `own`: the caller's lone write, committed and answered on the caller's thread.
    void CommitGroup(std::vector<Pending>& group, bool own);
    void ReplyLoop();
    struct Finished;
    void Answer(Finished& finished);
    void CheckpointLoop();
    // One checkpoint on the checkpoint thread's connection; the failure's text, empty on success.
    std::string Checkpoint(sqlite3* db, bool& restarted);
    // The writer's turn for the checkpoint thread: no group commits while it is held.
    void TakeWriterTurn();
    void GiveBackWriterTurn();
    // On the writer thread, with the journal past its hard limit: waits for one checkpoint.
    void WaitForCheckpoint();
    void WalGrew(int pages);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::string path_;
    std::unique_ptr<Connection> writerConnection_;
    std::unique_ptr<Writer> writer_;  // the writer thread's statements on writerConnection_

    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Reader>> readers_;

    mutable std::mutex writeMutex_;
    std::condition_variable writeWake_;
    std::deque<Pending> pending_;
    bool stopping_ = false;
    bool writing_ = false;  // a thread holds the writer connection for a group
    // The last group held more than one write or had writes waiting behind it: saves are arriving
    // together, and the writer thread gathers them into groups.
    bool concurrent_ = false;
    // The checkpoint thread waits for the writer's turn: no new group starts before it had it.
    bool checkpointTurn_ = false;
    std::condition_variable turnFree_;
    std::uint64_t commits_ = 0;
    std::uint64_t committedWrites_ = 0;
    std::thread committer_;

    struct Finished {
        std::vector<Pending> group;
        std::vector<std::exception_ptr> errors;
    };
    std::mutex replyMutex_;
    std::condition_variable replyWake_;
    std::deque<Finished> finished_;
    bool replyStop_ = false;
    std::thread replier_;

    // Pages in the journal after the last commit (SQLite's count; 0 once a checkpoint restarted it).
    std::atomic<int> walPages_{0};
    std::atomic<bool> checkpointAsked_{false};
    mutable std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    std::condition_variable checkpointFinished_;
    bool checkpointDue_ = false;
    bool checkpointStop_ = false;
    CheckpointStats checkpoints_;
    std::thread checkpointer_;
};

// The write side of the store, used only inside WriteJobs.
class Store::Writer {
public:
    virtual ~Writer() = default;
    virtual UserRow CreateUser(const std::string& id, const std::string& tokenHash, std::int64_t nowMs) = 0;
    // The user's record, created from `newPlayer` when the user has none yet.
    virtual PlayerRecord GetOrCreateRecord(const std::string& userId, const PlayerRecord& newPlayer,
                                           std::int64_t nowMs) = 0;
    // Replaces the five members the game writes of the token holder's record (made from
    // `newPlayer` first when missing), keeping the stored remote data, whose stored JSON text it
    // returns. None when no user holds the token.
    virtual std::optional<std::string> ReplaceRecordByTokenHash(const std::string& tokenHash, const RecordUpdate& update,
                                                                const PlayerRecord& newPlayer, std::int64_t nowMs) = 0;
    virtual void AppendEvents(const std::string& userId, const std::vector<StoredEvent>& events, std::int64_t nowMs) = 0;
};

}  // namespace server
