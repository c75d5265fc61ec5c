/*
 * Checks that awaiting a task resumes through the main-thread queue, which the fixture drains one
 * frame at a time. A completion source plays the producer, sometimes from a worker thread, and
 * small coroutines play the consumers. Failures, dropped tasks and work posted during a drain are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "support/EngineFixture.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;

// An exception from the inner task is rethrown at the co_await and leaves the body, which faults
// the returned task.
Task<int> AddOne(Task<int> inner) {
    const int v = co_await inner;
    co_return v + 1;
}

// The two references point at the caller's locals, which must live until the coroutine ends. The
// thread is noted after the await, so it is the one that resumed the body.
Task<void> Record(Task<int> inner, std::thread::id& where, int& value) {
    value = co_await inner;
    where = std::this_thread::get_id();
}

class Tasks : public testsupport::EngineTest {};

TEST_F(Tasks, CompletionFromAWorkerResumesOnTheMainThreadOnALaterFrame) {
    TaskCompletionSource<int> source;
    std::thread::id where;
    int value = 0;
    auto t = Record(source.GetTask(), where, value);
    std::thread worker([&] { source.SetResult(41); });
    // After the join the result is certainly set, so the task still being pending proves queueing
    // and not slow timing.
    worker.join();
    EXPECT_FALSE(t.IsDone());  // never resumed inline on the worker
    Frames(1);
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(value, 41);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(Tasks, AlreadyCompletedSourceStillResumesThroughTheQueue) {
    TaskCompletionSource<int> source;
    source.SetResult(1);
    auto t = AddOne(source.GetTask());
    EXPECT_FALSE(t.IsDone());
    Frames(1);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 2);
}

TEST_F(Tasks, FailuresPropagateAndOnlyTheFirstCompletionCounts) {
    TaskCompletionSource<int> source;
    auto t = AddOne(source.GetTask());
    source.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    // Comes second and is ignored; had it counted, the task would hold 6 instead of the error.
    source.SetResult(5);
    Frames(1);
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), std::runtime_error);
}

TEST_F(Tasks, DroppedTaskRunsToItsEnd) {
    TaskCompletionSource<void> source;
    bool finished = false;
    auto body = [](Task<void> wait, bool& finished) -> Task<void> {
        co_await wait;
        finished = true;
    };
    // The returned task is destroyed at once while the body is still suspended, so the coroutine
    // must not depend on that handle to finish.
    body(source.GetTask(), finished);  // fire and forget
    source.SetResult();
    Frames(1);
    EXPECT_TRUE(finished);
}

TEST_F(Tasks, MainThreadQueueRunsWorkPostedBeforeTheDrainOnly) {
    int runs = 0;
    engine::MainThread::Post([&] {
        ++runs;
        // Posted during a drain, this waits for the next one, so work that keeps posting itself
        // cannot hold up a frame.
        engine::MainThread::Post([&] { ++runs; });
    });
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(1);
    EXPECT_EQ(runs, 2);
}

}  // namespace
