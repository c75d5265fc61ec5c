/*
 * Drives the static tween registry with real tweens stepped by an Engine, checking which keys it
 * hands out, which calls reach a tween and when an entry disappears. A test makes tweens over the
 * fixture's values array, registers them, advances time with Step and then compares the values,
 * the event log and the registry's contents. The registry is shared by all tests in the process,
 * so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/tween/TweenHandler.h"

using namespace engine;
using namespace engine::tween;
using Parvell::Core::TweenHandler;

namespace {

class TweenHandlerTest : public ::testing::Test {
protected:
    Engine eng{EngineOptions{}};
    float values[3] = {0, 0, 0};
    std::vector<std::string> events;

    void SetUp() override { TweenHandler::AllKill(); }
    // The tweens' lambdas point into this fixture, so they are killed while values and events
    // still exist. Members are destroyed in reverse order, which puts events before eng.
    void TearDown() override { TweenHandler::AllKill(); }

    // A linear 0 -> 10 tween over 1 s of values[i].
    Tween Make(int i, float delay = 0) {
        return To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, 10, 1)
            .SetEase(EaseType::Linear)
            .SetDelay(delay)
            .OnComplete([this, i] { events.push_back("complete " + std::to_string(i)); })
            .OnKill([this, i] { events.push_back("kill " + std::to_string(i)); });
    }
};

TEST_F(TweenHandlerTest, RefusesWhatIsNotALiveTween) {
    // Draws a key first so that the last line can measure the gap: if this gives 41, the final
    // CreateKey must give 42.
    const int before = Parvell::Util::Toolkit::CreateKey();
    Tween dead = Make(0);
    dead.Kill();
    EXPECT_EQ(TweenHandler::Regist(Tween{}), -1);
    EXPECT_EQ(TweenHandler::Regist(dead), -1);
    EXPECT_EQ(TweenHandler::RegistUnscale(Tween{}), -1);
    EXPECT_EQ(TweenHandler::Count(), 0u);
    EXPECT_EQ(Parvell::Util::Toolkit::CreateKey(), before + 1);  // refusals draw no key
}

TEST_F(TweenHandlerTest, KeysComeFromTheSharedCounter) {
    const int k1 = TweenHandler::Regist(Make(0));
    const int other = Parvell::Util::Toolkit::CreateKey();
    const int k2 = TweenHandler::Regist(Make(1));
    // The registry draws from the toolkit's counter, so a key taken in between uses up a number:
    // 5, 6, 7 for k1, other and k2.
    EXPECT_EQ(other, k1 + 1);
    EXPECT_EQ(k2, other + 1);
}

TEST_F(TweenHandlerTest, ACompletedTweenLeavesByItself) {
    // This OnComplete replaces the one set in Make, which is why the log has no "complete 0"; the
    // kill handler from Make stays.
    Tween t = Make(0).OnComplete([this] { events.push_back("own"); });
    const int key = TweenHandler::Regist(t);
    eng.Step(1.0f);
    EXPECT_FALSE(TweenHandler::Contains(key));
    EXPECT_EQ(events, (std::vector<std::string>{"own", "kill 0"}));  // the tween's handler ran first
    TweenHandler::Kill(key, true);  // gone: nothing happens
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenHandlerTest, KillWithAndWithoutCompleting) {
    const int a = TweenHandler::Regist(Make(0));
    const int b = TweenHandler::Regist(Make(1));
    eng.Step(0.5f);
    TweenHandler::Kill(a);
    EXPECT_FALSE(TweenHandler::Contains(a));
    EXPECT_EQ(events, std::vector<std::string>{"kill 0"});
    // Half a second of a linear 0 to 10 gives 5, and a plain kill leaves the value there.
    // Completing moves it to 10 first.
    EXPECT_FLOAT_EQ(values[0], 5);
    TweenHandler::Kill(b, true);
    EXPECT_FALSE(TweenHandler::Contains(b));
    EXPECT_EQ(events, (std::vector<std::string>{"kill 0", "complete 1", "kill 1"}));
    EXPECT_FLOAT_EQ(values[1], 10);
}

TEST_F(TweenHandlerTest, PauseRewindAndRestartIncludeTheDelay) {
    const int key = TweenHandler::Regist(Make(0, 0.5f));
    eng.Step(1.0f);
    // One second less the 0.5 s delay leaves 0.5 s of play, hence 5.
    EXPECT_FLOAT_EQ(values[0], 5);
    TweenHandler::Puase(key);
    eng.Step(0.25f);
    EXPECT_FLOAT_EQ(values[0], 5);

    TweenHandler::Restart(key);
    EXPECT_FLOAT_EQ(values[0], 0);
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(values[0], 0);  // the delay again, unchanged
    eng.Step(0.25f);
    // 0.75 s since the restart, less the 0.5 s delay, is 0.25 s of play.
    EXPECT_FLOAT_EQ(values[0], 2.5f);

    TweenHandler::Rewind(key);
    EXPECT_FLOAT_EQ(values[0], 0);
    eng.Step(1.0f);
    EXPECT_FLOAT_EQ(values[0], 0);  // rewound tweens wait
    EXPECT_TRUE(TweenHandler::Contains(key));

    TweenHandler::Puase(12345678);  // never handed out: nothing
    TweenHandler::Kill(12345678, true);
    TweenHandler::Rewind(12345678);
    TweenHandler::Restart(12345678);
    EXPECT_TRUE(TweenHandler::Contains(key));
}

TEST_F(TweenHandlerTest, AllOperationsReachEveryTween) {
    for (int i = 0; i < 3; ++i) TweenHandler::Regist(Make(i));
    eng.Step(0.5f);
    TweenHandler::AllPause();
    eng.Step(0.25f);
    for (float v : values) EXPECT_FLOAT_EQ(v, 5);
    TweenHandler::AllRestart();
    eng.Step(0.25f);
    // A mere resume would carry on from 5 and reach 7.5; 2.5 shows that the restart went back to
    // 0.
    for (float v : values) EXPECT_FLOAT_EQ(v, 2.5f);
    TweenHandler::AllRewind();
    for (float v : values) EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(TweenHandler::Count(), 3u);
}

TEST_F(TweenHandlerTest, AllKillWithAndWithoutCompleting) {
    // The plain kill comes first because it needs values that start at 0 to stop at 5. The second
    // round starts from those 5 and still ends at 10.
    for (bool complete : {false, true}) {
        events.clear();
        for (int i = 0; i < 3; ++i) TweenHandler::Regist(Make(i));
        eng.Step(0.5f);
        TweenHandler::AllKill(complete);
        EXPECT_EQ(TweenHandler::Count(), 0u);
        EXPECT_EQ(events.size(), complete ? 6u : 3u);
        for (float v : values) EXPECT_FLOAT_EQ(v, complete ? 10 : 5);
    }
}

TEST_F(TweenHandlerTest, AllKillSurvivesHandlersThatEraseEntries) {
    int keys[3];
    for (int i = 0; i < 3; ++i) keys[i] = TweenHandler::Regist(Make(i));
    // The first tween's completion kills the others through the registry.
    Tween extra = Make(0);
    extra.OnComplete([&] {
        TweenHandler::Kill(keys[1]);
        TweenHandler::Kill(keys[2], true);
    });
    // Only the key of the first tween is overwritten; its entry stays, so four tweens are
    // registered when AllKill runs.
    keys[0] = TweenHandler::Regist(extra);
    TweenHandler::AllKill(true);
    EXPECT_EQ(TweenHandler::Count(), 0u);
    for (int k : keys) EXPECT_FALSE(TweenHandler::Contains(k));
}

TEST_F(TweenHandlerTest, RegistUnscaleRunsOnRealTime) {
    // At time scale 0 a scaled tween stands still, while the unscaled one still advances by the
    // 0.5 s step.
    Time::SetTimeScale(0);
    TweenHandler::RegistUnscale(Make(0));
    TweenHandler::Regist(Make(1));
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(values[0], 5);
    EXPECT_FLOAT_EQ(values[1], 0);
}

TEST_F(TweenHandlerTest, ATweenKilledElsewhereStaysRegisteredButHarmless) {
    Tween t = Make(0);
    const int key = TweenHandler::Regist(t);
    // Killed through its handle and not by key, so the entry stays until the registry's own Kill
    // removes it.
    t.Kill();
    EXPECT_TRUE(TweenHandler::Contains(key));
    TweenHandler::Restart(key);
    TweenHandler::AllPause();
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(values[0], 0);
    TweenHandler::Kill(key, true);
    EXPECT_FALSE(TweenHandler::Contains(key));
}

}  // namespace
