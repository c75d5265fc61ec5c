// The store's journal over thousands of saves: checkpoints copy it into the database file while
// the saves go on, and it stays a few MB however many saves come.
#include "support/BackendTestSupport.h"
#include "server/store/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace server {
namespace {

using backend_test::TempDir;

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

TEST(StoreCheckpointTest, ThousandsOfSavesKeepTheJournalBoundedAndReachTheDatabaseFile) {
    TempDir dir;
    const std::string path = dir.File("backend.db");
    constexpr int kPlayers = 400;
    constexpr int kSaves = 8000;
    // A record of 300 photos fills most of a page: every save writes at least one page to the
    // journal, 32 MB of it for these saves were nothing copied back.
    PlayerRecord record;
    for (int i = 0; i < 300; ++i) record.photoList.push_back(100000 + i);
    record.currency = {{"101", 0}, {"102", 20}, {"103", 3}};
    std::vector<int> lastSave(kPlayers, -1);
    std::uintmax_t peakJournal = 0;
    {
        Store store(path);
        for (int p = 0; p < kPlayers; ++p) {
            store.WriteAndWait([p](Store::Writer& w) { w.CreateUser("user" + std::to_string(p), "hash" + std::to_string(p), 1); });
        }
        for (int i = 0; i < kSaves; ++i) {
            const int player = i % kPlayers;
            record.currency[0].second = i;
            const RecordUpdate update = RecordUpdate::From(record);
            store.WriteAndWait([&](Store::Writer& w) {
                ASSERT_TRUE(w.ReplaceRecordByTokenHash("hash" + std::to_string(player), update, record, i));
            });
            lastSave[player] = i;
            peakJournal = std::max(peakJournal, SizeOf(path + "-wal"));
        }
        // The journal's hard limit is 16 MB; past it the writer waits for a checkpoint.
        EXPECT_LE(peakJournal, 20u << 20);
        // The records are in the database file itself, not only in its journal.
        EXPECT_GT(SizeOf(path), static_cast<std::uintmax_t>(kPlayers) * 2000);
        const CheckpointStats checkpoints = store.Checkpoints();
        EXPECT_GT(checkpoints.restarts, 0u);
        EXPECT_EQ(checkpoints.failures, 0u);
        for (int p = 0; p < kPlayers; p += 37) {
            const auto stored = store.FindRecord("user" + std::to_string(p));
            ASSERT_TRUE(stored) << p;
            EXPECT_EQ(stored->currency[0].second, lastSave[p]) << p;
            EXPECT_EQ(stored->photoList, record.photoList);
        }
    }
    // And they are there when the store opens the file again.
    Store again(path);
    EXPECT_EQ(again.FindRecord("user5")->currency[0].second, lastSave[5]);
}

}  // namespace
}  // namespace server
