// The creep worker: it raises the shown bar to one short of the next step
// and stops there, there is never more than one, and it is ended before a
// step, a start or UnInit goes on, whatever the caller's thread is doing.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

class Creep : public testing::Test {
  protected:
    void SetUp() override
    {
        owner = test_owner();
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        painted.reset(new PaintedPosition(*recorder));
        recorder->after("CreateThread", [this](const UINT_PTR *, UINT_PTR result) {
            lastWorker = (HANDLE)result;
            std::lock_guard<std::mutex> guard(handleLock);
            openHandles.insert(result);
        });
        recorder->after("CreateEventA", [this](const UINT_PTR *, UINT_PTR result) {
            std::lock_guard<std::mutex> guard(handleLock);
            openHandles.insert(result);
        });
        // A handle the library closes must be one it holds open.
        recorder->before("CloseHandle", [this](const UINT_PTR *args) {
            std::lock_guard<std::mutex> guard(handleLock);
            if (!openHandles.erase(args[0]))
                strayCloses++;
        });
        ASSERT_EQ(ProgressBarInit(owner, 100, 100, 102, 30), 1);
        ProgressBarShow(TRUE);
    }
    void TearDown() override
    {
        ProgressBarUnInit();
        EXPECT_TRUE(pump_until([] { return library_thread_count() == 0; }, must_come_within))
            << library_thread_count() << " workers left";
        EXPECT_EQ(strayCloses, 0) << "handles closed that were not open";
        recorder.reset();
    }

    int painted_position() { return painted->position(); }
    bool settles_at(int position) { return painted->settles_at(position); }

    HWND owner = nullptr;
    std::unique_ptr<ImportRecorder> recorder;
    std::mutex handleLock;
    std::set<UINT_PTR> openHandles;
    int strayCloses = 0;
    std::unique_ptr<PaintedPosition> painted;
    HANDLE lastWorker = nullptr;
};

TEST_F(Creep, StopsJustShortOfEachStep)
{
    ProgressBarSetInterval(1);
    ProgressBarSetNumOfSteps(5);
    EXPECT_EQ(ProgressBarStart(), 5);
    EXPECT_TRUE(settles_at(19)) << "painted " << painted_position();
    for (int limit : {39, 59, 79}) {
        ProgressBarNextStep();
        EXPECT_TRUE(settles_at(limit)) << "painted " << painted_position() << ", limit " << limit;
    }
    ProgressBarNextStep();
    EXPECT_TRUE(settles_at(99));
}

// Before the last step the creep stops one short of steps x step size,
// which falls short of max - 1 where the range does not divide by the
// steps; the last step then jumps to max - 1, or shows no jump at all.
TEST_F(Creep, BeforeTheLastStepItReachesStepsTimesTheStepSize)
{
    const struct {
        int steps, beforeLast;
    } cases[] = {{6, 95}, {3, 98}, {2, 99}, {4, 99}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps");
        ASSERT_EQ(ProgressBarInit(owner, 100, 100, 102, 30), 1);
        ProgressBarShow(TRUE);
        ProgressBarSetInterval(1);
        ProgressBarSetNumOfSteps(c.steps);
        ProgressBarStart();
        for (int step = 1; step < c.steps; step++)
            ProgressBarNextStep();
        EXPECT_TRUE(settles_at(c.beforeLast)) << "painted " << painted_position();
        EXPECT_EQ(ProgressBarNextStep(), 0);
        EXPECT_TRUE(settles_at(99)) << "painted " << painted_position();
    }
}

TEST_F(Creep, DefaultsCreepToNinetyNine)
{
    ProgressBarSetInterval(0);
    EXPECT_EQ(ProgressBarStart(), 1);
    EXPECT_TRUE(settles_at(99)) << "painted " << painted_position();
}

// Every point reads the record afresh: a range changed while the worker
// creeps moves its limit.
TEST_F(Creep, ReadsTheRecordAfreshAtEveryPoint)
{
    ProgressBarSetInterval(5);
    ProgressBarStart();
    ProgressBarSetRange(0, 50);
    EXPECT_TRUE(settles_at(49)) << "painted " << painted_position();
}

// Without ProgressBarSetInterval the worker pauses two seconds a point.
TEST_F(Creep, DefaultIntervalIsTwoSeconds)
{
    std::atomic<DWORD> pause(0);
    DWORD caller = GetCurrentThreadId();
    recorder->before("WaitForSingleObject", [&](const UINT_PTR *args) {
        if (GetCurrentThreadId() != caller && args[1])
            pause = args[1];
    });
    ProgressBarStart();
    EXPECT_TRUE(pump_until([&] { return pause != 0; }, must_come_within));
    EXPECT_EQ(pause, 2000u);
}

TEST_F(Creep, RunsAtIdlePriority)
{
    ProgressBarSetInterval(INFINITE);
    ProgressBarStart();
    ASSERT_TRUE(lastWorker);
    EXPECT_EQ(GetThreadPriority(lastWorker), THREAD_PRIORITY_IDLE);
}

TEST_F(Creep, NeverMoreThanOneWorker)
{
    ProgressBarSetInterval(INFINITE);
    ProgressBarSetNumOfSteps(10);
    for (int round = 0; round < 5; round++) {
        ProgressBarStart();
        EXPECT_EQ(library_thread_count(), 1) << "after start " << round;
        ProgressBarNextStep();
        EXPECT_EQ(library_thread_count(), 1) << "after step " << round;
    }
}

// One thread creeps the bar from its start through every step, parked and
// woken rather than made anew, and a start again keeps it.  (A start keeps
// the steps taken: the creep goes on to the same limit from 1.)
TEST_F(Creep, OneThreadServesEveryStep)
{
    ProgressBarSetInterval(0);
    ProgressBarSetNumOfSteps(20);
    ProgressBarStart();
    for (int step = 1; step < 10; step++) {
        ProgressBarNextStep();
        EXPECT_TRUE(settles_at(step * 5 + 4)) << "step " << step;
    }
    ProgressBarStart();
    EXPECT_TRUE(settles_at(49));
    EXPECT_EQ(recorder->count("CreateThread"), 1);
    EXPECT_EQ(library_thread_count(), 1);
}

// An INFINITE pause leaves the worker asleep after its first point.
TEST_F(Creep, InfiniteIntervalStopsAfterOnePoint)
{
    ProgressBarSetInterval(INFINITE);
    ProgressBarSetNumOfSteps(2);
    ProgressBarStart();
    EXPECT_TRUE(settles_at(2)) << "painted " << painted_position();
}

// Ended, not left to notice the missing window: a worker in an endless
// pause would otherwise stay, and a creeping one would still call the
// platform.
TEST_F(Creep, UnInitEndsTheWorkerAndNothingMovesAfter)
{
    for (DWORD interval : {DWORD(0), DWORD(INFINITE)}) {
        SCOPED_TRACE(interval);
        ProgressBarUnInit();
        ASSERT_EQ(ProgressBarInit(owner, 100, 100, 102, 30), 1);
        ProgressBarSetInterval(interval);
        ProgressBarStart();
        EXPECT_TRUE(pump_until([&] { return painted_position() >= 2; }, must_come_within)) << "no creep";
        ProgressBarUnInit();
        EXPECT_EQ(library_thread_count(), 0) << "the worker outlived UnInit";
    }
}

// The caller blocks without handling messages while the worker waits for
// its repaint; the next step must still end the worker and go on.
TEST_F(Creep, StepWhileTheWorkerWaitsForItsRepaint)
{
    ProgressBarSetInterval(0);
    ProgressBarSetNumOfSteps(4);
    ProgressBarStart();
    DelayEx(100);
    EXPECT_EQ(ProgressBarNextStep(), 3);
    EXPECT_EQ(library_thread_count(), 1);
    EXPECT_TRUE(settles_at(49));
}

// Each step's own position, and a start's 1, is shown after the call
// returns: no old worker stores over it.
TEST_F(Creep, OldWorkerNeverStoresOverANewStep)
{
    ProgressBarSetInterval(0);
    ProgressBarSetNumOfSteps(50);
    ProgressBarStart();
    for (int step = 1; step < 50; step++) {
        pump_for(step % 3);
        if (step % 7 == 0) {
            ProgressBarStart();
            int position = painted_position();
            EXPECT_GE(position, 1) << "start before step " << step;
            EXPECT_LE(position, 2) << "start before step " << step;
            pump_for(1);
        }
        ProgressBarNextStep();
        int position = painted_position();
        EXPECT_GE(position, step * 2) << "step " << step;
        EXPECT_LE(position, step * 2 + 1) << "step " << step;
    }
}

// A step sent while a step is ending the worker arrives inside that wait:
// it is counted and leaves the worker to the outer step, which starts the
// only one.
TEST_F(Creep, StepArrivingWhileTheWorkerEnds)
{
    ProgressBarSetInterval(INFINITE);
    ProgressBarSetNumOfSteps(10);
    ProgressBarStart();
    HWND bar = find_progress_bar();
    bool sent = false;
    recorder->before("SetEvent", [&](const UINT_PTR *) {
        if (sent)
            return;
        sent = true;
        std::thread([bar] { SendNotifyMessageA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0); }).join();
    });
    EXPECT_EQ(ProgressBarNextStep(), 8);
    EXPECT_TRUE(sent);
    EXPECT_EQ(library_thread_count(), 1);
    EXPECT_TRUE(settles_at(21));
}

TEST_F(Creep, StepsSentFromAnotherThreadWhileStepping)
{
    ProgressBarSetInterval(0);
    ProgressBarSetNumOfSteps(1000);
    ProgressBarStart();
    HWND bar = find_progress_bar();
    std::atomic<bool> done(false);
    std::atomic<int> lost(0);
    std::thread sender([&] {
        for (int i = 0; i < 100; i++) {
            DWORD_PTR result;
            if (!SendMessageTimeoutA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0, SMTO_NORMAL, 5000, &result))
                lost++;
            if (i % 2 && !PostMessageA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0))
                lost++;
        }
        done = true;
    });
    int own = 0;
    while (!done) {
        ProgressBarNextStep();
        own++;
        EXPECT_LE(library_thread_count(), 1);
        pump_for(1);
    }
    sender.join();
    ASSERT_EQ(lost, 0) << "steps that timed out or were not posted";
    pump_for(50);
    EXPECT_EQ(ProgressBarNextStep(), 1000 - (own + 150 + 1));
}

// A hundred rounds of init, start and steps at tiny intervals, with and
// without handling messages between the calls.
TEST_F(Creep, HundredQuickRounds)
{
    for (int round = 0; round < 100; round++) {
        ASSERT_EQ(ProgressBarInit(owner, 100, 100, 102, 30), 1);
        ProgressBarShow(TRUE);
        ProgressBarSetInterval(round % 3);
        ProgressBarSetNumOfSteps(5);
        ProgressBarStart();
        for (int step = 0; step < 3; step++) {
            if (round % 2)
                pump_for(1);
            ProgressBarNextStep();
        }
        ProgressBarUnInit();
        ASSERT_EQ(library_thread_count(), 0) << "round " << round;
    }
}

} // namespace
