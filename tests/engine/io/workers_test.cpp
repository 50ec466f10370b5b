/*
 * Checks that work runs off the main thread while completions wait for a frame on it, and that
 * waiting for a job cannot stall when the worker threads are taken.
 */
#include "engine/io/workers.h"

#include <gmock/gmock.h>

#include <atomic>
#include <latch>

#include "engine/core/frame.h"
#include "support/engine/harness.h"

using namespace engine;

TEST(Workers, CompletionsComeOnTheMainThreadInALaterFrameEvenAfterAThrow) {
    const test::LogCapture log;
    std::atomic<int> offMain = 0;
    int completed = 0;
    for (int i = 0; i < 50; ++i) {
        const auto work = [&, i] {
            offMain += !Frame::IsMainThread();
            if (i == 7) throw std::runtime_error("broken work");
        };
        // Completions run one after another on the main thread, so a plain int will do, whereas
        // offMain must be atomic.
        Workers::Run(work, [&] { completed += Frame::IsMainThread(); });
    }
    Workers::WaitForAll();
    EXPECT_EQ(offMain, 50);
    EXPECT_EQ(completed, 0);

    test::Step();
    EXPECT_EQ(completed, 50);
    EXPECT_TRUE(log.Has("broken work"));
}

TEST(Workers, WaitingRunsWorkOnceEvenWhileEveryThreadIsBusy) {
    std::latch gate(1);
    for (int i = 0; i < 16; ++i) Workers::Run([&] { gate.wait(); });
    int runs = 0;
    const Job job = Workers::Run([&] { ++runs; });
    EXPECT_FALSE(job.IsDone());
    // The blocked jobs hold the workers, so the waiting thread runs this job itself; its place in
    // the queue must not run it again later.
    job.Wait();
    EXPECT_TRUE(job.IsDone());

    gate.count_down();
    Workers::WaitForAll();
    EXPECT_EQ(runs, 1);
}
