// The creep's worker when it does not answer.  Its thread is held inside
// a tick (every call it makes waits until the test lets it go), and the
// library's clock runs ten seconds on at each reading, so that each bounded
// wait for the worker ends at once.  A step whose hold times out gives the
// worker up and starts another; once every slot holds a worker given up,
// the bar steps on without creeping; UnInit does not wait for ever either.
// Workers given up store nothing when they wake, and leave, and the next
// start creeps again.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

class Worker : public testing::Test {
  protected:
    void SetUp() override
    {
        caller = GetCurrentThreadId();
        release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        painted.reset(new PaintedPosition(*recorder));
        recorder->replace("SendMessageA", [this](const UINT_PTR *, UINT_PTR &result) {
            if (GetCurrentThreadId() == caller || !hold)
                return false;
            held++;
            WaitForSingleObject(release, must_come_within);
            held--;
            result = 0;
            return true;
        });
        recorder->replace("GetTickCount", [this](const UINT_PTR *, UINT_PTR &result) {
            if (GetCurrentThreadId() != caller || !fastClock)
                return false;
            clock += 10000;
            result = clock;
            return true;
        });
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 102, 30), 1);
        ProgressBarShow(TRUE);
        ProgressBarSetInterval(0);
        ProgressBarSetNumOfSteps(10);
    }
    void TearDown() override
    {
        let_go();
        ProgressBarUnInit();
        EXPECT_TRUE(pump_until([] { return library_thread_count() == 0; }, must_come_within))
            << library_thread_count() << " workers left";
        recorder.reset();
        CloseHandle(release);
    }

    // The workers held inside a tick go on, and the clock runs as it does.
    void let_go()
    {
        hold = false;
        fastClock = false;
        SetEvent(release);
    }

    int painted_position() { return painted->position(); }
    bool settles_at(int position) { return painted->settles_at(position); }

    // Starts the bar with its worker held in its first tick.
    void start_held()
    {
        hold = true;
        EXPECT_EQ(ProgressBarStart(), 10);
        ASSERT_TRUE(pump_until([this] { return held == 1; }, must_come_within)) << "no worker ticked";
        fastClock = true;
    }

    DWORD caller = 0;
    HANDLE release = nullptr;
    std::unique_ptr<ImportRecorder> recorder;
    std::atomic<bool> hold{false}, fastClock{false};
    std::atomic<int> held{0};
    DWORD clock = 0;
    std::unique_ptr<PaintedPosition> painted;
};

TEST_F(Worker, AStepGivesUpAWorkerThatDoesNotStopAndAnotherServes)
{
    start_held();
    EXPECT_EQ(ProgressBarNextStep(), 9);
    EXPECT_EQ(painted_position(), 10);
    EXPECT_TRUE(pump_until([this] { return held == 2; }, must_come_within)) << "no new worker ticked";
    EXPECT_EQ(library_thread_count(), 2) << "the one given up and the new one";
    let_go();
    EXPECT_TRUE(pump_until([] { return library_thread_count() == 1; }, must_come_within))
        << "the worker given up did not leave";
    // Gone, it can store nothing more: what it stored has been painted, as
    // its tick waited for the bar's thread to make it.
    EXPECT_EQ(painted_position(), 10) << "a worker given up stored a position";
    EXPECT_EQ(ProgressBarNextStep(), 8);
    EXPECT_TRUE(settles_at(29)) << "painted " << painted_position();
    EXPECT_EQ(library_thread_count(), 1);
}

// Each step gives up one more worker until no slot is free: the threads
// stop growing, the bar still shows each step, and a start still shows 1.
// Once the workers wake and leave, a start creeps again.
TEST_F(Worker, WithEverySlotTakenTheBarStepsWithoutCreeping)
{
    start_held();
    int threads = library_thread_count(), steps = 0;
    for (int grown = 1; grown && steps < 16;) {
        EXPECT_EQ(ProgressBarNextStep(), 9 - steps);
        steps++;
        EXPECT_EQ(painted_position(), steps * 10) << "step " << steps;
        pump_until([&] { return held == library_thread_count(); }, 200);
        int now = library_thread_count();
        grown = now - threads;
        threads = now;
    }
    EXPECT_LT(steps, 16) << "the workers given up keep growing: " << threads;
    EXPECT_GE(threads, 2);
    EXPECT_EQ(held, threads) << "a worker that is not held";
    EXPECT_EQ(ProgressBarStart(), 10 - steps) << "a start without a worker still counts its steps";
    EXPECT_EQ(painted_position(), 1);
    // Every worker is held in its tick: only a new one could creep.
    EXPECT_EQ(library_thread_count(), threads) << "a worker was made with every slot taken";

    let_go();
    EXPECT_TRUE(pump_until([] { return library_thread_count() == 0; }, must_come_within))
        << library_thread_count() << " workers given up stayed";
    EXPECT_EQ(painted_position(), 1) << "a worker given up stored a position";
    ProgressBarStart();
    EXPECT_TRUE(settles_at(9 + steps * 10)) << "painted " << painted_position();
}

// UnInit's wait for the worker to leave ends too: the window goes, and the
// worker, once it wakes, leaves without a word.
TEST_F(Worker, UnInitGivesUpAWorkerThatDoesNotLeave)
{
    start_held();
    EXPECT_NE(ProgressBarUnInit(), 0);
    EXPECT_FALSE(find_progress_bar());
    EXPECT_EQ(library_thread_count(), 1);
    let_go();
    EXPECT_TRUE(pump_until([] { return library_thread_count() == 0; }, must_come_within));
}

} // namespace
