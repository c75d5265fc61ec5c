// Balances: saturation, refused debits, notices with 64-bit values, and the start-up.
#include <gtest/gtest.h>

#include "support/RulesFixture.h"
#include "support/LogCheck.h"

namespace {

using namespace rules_test;

class CurrencyManagerTest : public RulesFixture {};

// The rows run in order on the same balances, so each starts from what the earlier ones left and
// can't be moved freely. For example, the debit of 10 from goods 102 relies on the row before it
// having set 9.
TEST_F(CurrencyManagerTest, OperationsSaturateRefuseAndAnnounce) {
    StartGame();
    ListenGoods();
    // Goods 104 gets its own listener, so the rows that use an id without a balance are checked
    // for notices as well.
    Listen("Goods-104");
    constexpr std::int64_t kMax = INT64_MAX;
    enum class Op { Add, Sub, Set };
    struct Case {
        const char* name;
        Op op;
        int id;
        std::int64_t amount;
        bool result;  // for Sub
        std::int64_t after;
        bool announced;
    };
    // A credit past the top is clamped: kMax - 3 plus 5 would go 2 over, so the balance stops at
    // kMax. A debit is all or nothing: 10 from 9 is refused, keeps 9 and sends no notice. An
    // accepted operation sends a notice even when the balance doesn't change, as with a credit at
    // the top or a debit of zero.
    const Case cases[] = {
        {"set near the top", Op::Set, 101, kMax - 3, true, kMax - 3, true},
        {"credit saturates", Op::Add, 101, 5, true, kMax, true},
        {"credit at the top stays", Op::Add, 101, 1, true, kMax, true},
        {"set 9", Op::Set, 102, 9, true, 9, true},
        {"debit above the balance", Op::Sub, 102, 10, false, 9, false},
        {"debit of the balance", Op::Sub, 102, 9, true, 0, true},
        {"debit of zero from zero", Op::Sub, 102, 0, true, 0, true},
        {"above 2^31 is no negative number", Op::Set, 103, 3000000000LL, true, 3000000000LL, true},
        {"debit of a large balance", Op::Sub, 103, 1000000000LL, true, 2000000000LL, true},
        {"debit of an id never set", Op::Sub, 104, 1, false, 0, false},
        {"credit of an id never set", Op::Add, 104, 7, true, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        // Stays true for credits and sets, which report no result, so those rows all carry true.
        bool result = true;
        switch (c.op) {
            case Op::Add: Currency().AddGoods(c.id, c.amount); break;
            case Op::Sub: result = Currency().SubGoods(c.id, c.amount); break;
            case Op::Set: Currency().SetGoods(c.id, c.amount); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Currency().GetGoods(c.id), c.after);
        if (c.announced) {
            // Exactly one notice is expected, carrying the new balance and not the amount of the
            // change.
            EXPECT_EQ(notices, (decltype(notices){{"Goods-" + std::to_string(c.id), c.after}}));
        } else {
            EXPECT_TRUE(notices.empty());
        }
    }
    // Asking for an id that was never set gives 0.
    EXPECT_EQ(Currency().GetGoods(999), 0);
}

TEST_F(CurrencyManagerTest, MultiGoodsAndRecordOperations) {
    StartGame();
    ListenGoods();
    Currency().SetGoods(102, 1);
    Currency().SetGoods(103, 2);
    // Drops the notices of the two sets above, so that the comparison sees those of the combined
    // credit alone.
    notices.clear();
    CurrencyManager::Balances credit;
    credit.Set(102, 10);
    credit.Set(103, 20);
    Currency().AddMultiGoods(credit);
    // Each entry is added to its own balance and announced separately: 1 + 10 = 11, then 2 + 20 =
    // 22.
    EXPECT_EQ(notices, (decltype(notices){{"Goods-102", 11}, {"Goods-103", 22}}));
    const auto goods = Data().GetGoodsData(103);
    ASSERT_NE(goods, nullptr);
    // Takes the goods record in place of an id; 22 - 2 leaves the 20 checked next.
    Currency().Sub(*goods, 2);
    EXPECT_EQ(Currency().Get(*goods), 20);
    const auto saved = Currency().GetSavedData();
    EXPECT_EQ(saved.At(103), 20);
    Currency().SetGoods(103, 0);
    EXPECT_EQ(saved.At(103), 20);  // a copy
}

TEST_F(CurrencyManagerTest, StartUpAnnouncesZeroThenTheServerBalance) {
    // The server record has to be filled in before StartGame, which reads it. It mixes in a key
    // that is no number, which must be skipped without stopping the ids after it.
    record.currency = {{"101", 300}, {"102", 10}, {"103", 2147483647}, {"bad", 5}, {"105", 4}};
    // Listening starts before the game does; otherwise the first round of zero notices would be
    // missed.
    ListenGoods();
    engine::Log::Capture log;
    testsupport::ExpectLog expectSkipped(engine::LogLevel::Warning, "[CurrencyManager] server balance key 'bad' is not a goods id; skipped", 1);
    StartGame();
    // All three goods announce 0 before any server balance arrives, so a listener sees two values
    // at start-up and must not take the first as final.
    EXPECT_EQ(notices, (decltype(notices){{"Goods-101", 0},
                                          {"Goods-102", 0},
                                          {"Goods-103", 0},
                                          {"Goods-101", 300},
                                          {"Goods-102", 10},
                                          {"Goods-103", 2147483647}}));
    EXPECT_EQ(Currency().GetGoods(105), 4);  // ids without a goods record get a balance too
    EXPECT_TRUE(log.Contains("'bad' is not a goods id"));
}

}  // namespace
