// A subscription's own bookkeeping, for both ways it keeps its cancel: in place (a small plain
// one, a list and a token) and on the heap (one that owns something, here a shared counter).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"

namespace {

using engine::Subscription;
using engine::Trackable;

// A source that counts the cancels it received, by registration number.
struct Source : Trackable {
    std::vector<int> ended;
    // The cancel holds only `this` and the number: small and plain, kept in place.
    Subscription AddSmall(int n) {
        return Subscription(*this, [this, n] { ended.push_back(n); });
    }
    // The cancel also owns a share of `held`: kept on the heap, freed when the cancel goes.
    Subscription AddOwning(int n, const std::shared_ptr<int>& held) {
        return Subscription(*this, [this, n, held] { if (held) ended.push_back(n); });
    }
};

struct StorageCase {
    const char* name;
    bool owning;
};
std::ostream& operator<<(std::ostream& os, const StorageCase& c) { return os << c.name; }

class SubscriptionStorage : public testing::TestWithParam<StorageCase> {
protected:
    Subscription Add(Source& source, int n) {
        return GetParam().owning ? source.AddOwning(n, held_) : source.AddSmall(n);
    }
    // Shares of the owning cancels still alive (0 when the case keeps its cancels in place).
    long Held() const { return held_.use_count() - 1; }

    std::shared_ptr<int> held_ = std::make_shared<int>(1);
};

TEST_P(SubscriptionStorage, MovesCarryTheRegistrationAndItEndsExactlyOnce) {
    Source source;
    {
        Subscription a = Add(source, 1);
        Subscription b = std::move(a);
        Subscription& self = b;
        b = std::move(self);   // a self-move keeps the registration
        EXPECT_TRUE(b.Active());
        EXPECT_FALSE(a.Active());
        a.End();   // the moved-from one ends nothing
        EXPECT_TRUE(source.ended.empty());

        Subscription c = Add(source, 2);
        b = std::move(c);   // ends 1 first, then carries 2
        EXPECT_EQ(source.ended, (std::vector<int>{1}));
        std::vector<Subscription> grown;
        grown.push_back(std::move(b));
        for (int i = 0; i < 8; ++i) grown.push_back(Subscription());   // reallocates, moving 2 along
        EXPECT_TRUE(grown.front().Active());
        grown.front().End();
        grown.front().End();
        EXPECT_EQ(source.ended, (std::vector<int>{1, 2}));
        EXPECT_EQ(Held(), 0) << "an ended cancel lets go of what it owns";
        [[maybe_unused]] Subscription d = Add(source, 3);
    }
    EXPECT_EQ(source.ended, (std::vector<int>{1, 2, 3})) << "the holder going ends the last one";
    EXPECT_EQ(Held(), 0);
}

TEST_P(SubscriptionStorage, ACancelMayDestroyTheSubscriptionThatIsEndingIt) {
    Source source;
    // The registration's cancel drops the holder of its own subscription, as a view does when the
    // list it leaves was the last thing keeping it, and ends another one on the way.
    struct State {
        std::unique_ptr<std::optional<Subscription>> holder = std::make_unique<std::optional<Subscription>>();
        Subscription inner;
        bool cancelled = false;
        void Cancel() {
            cancelled = true;
            holder.reset();
            inner.End();
        }
    } state;
    state.inner = Add(source, 1);
    if (GetParam().owning) {
        *state.holder = Subscription(source, [s = &state, owned = held_] { if (owned) s->Cancel(); });
    } else {
        *state.holder = Subscription(source, [s = &state] { s->Cancel(); });
    }
    (*state.holder)->End();
    EXPECT_TRUE(state.cancelled);
    EXPECT_EQ(state.holder, nullptr);
    EXPECT_EQ(source.ended, (std::vector<int>{1}));
    EXPECT_EQ(Held(), 0);
}

TEST_P(SubscriptionStorage, ASubscriptionWhoseSourceWentFirstEndsQuietlyAndStillLetsGo) {
    auto source = std::make_unique<Source>();
    Subscription ended = Add(*source, 1);
    Subscription dropped = Add(*source, 2);
    source.reset();
    EXPECT_FALSE(ended.Active());
    ended.End();   // would write into the gone source if it did not know
    {
        Subscription gone = std::move(dropped);
    }
    EXPECT_EQ(Held(), 0) << "a cancel that never runs is still freed";
}

INSTANTIATE_TEST_SUITE_P(Cancels, SubscriptionStorage,
                         testing::Values(StorageCase{"InPlace", false}, StorageCase{"OnTheHeap", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
