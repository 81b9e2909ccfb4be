// The bar's error and paused states and its marquee, as a caller and a
// person meet them: the entries' results and refusals, with a window and
// without and by message; the pixels of each state and of the marquee as it
// moves; the creep standing still and going on; steps taken while the
// marquee runs; and one worker thread for all of it.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

const COLORREF black = RGB(0, 0, 0);
const COLORREF barColor = RGB(200, 200, 0);
const COLORREF backgroundColor = RGB(0, 0, 200);
const COLORREF errorDefault = RGB(196, 43, 28), pausedDefault = RGB(157, 93, 0);

// The bar's inner width is 100 pixels: the marquee's block is 20 wide and
// moves 2 at a time.
const int width = 102, height = 24;

// In a copy of the library of its own, which no other test has changed.
TEST(StateAsLoaded, NormalWithNoMarquee)
{
    HMODULE fresh = load_fresh_copy("state-as-loaded");
    ASSERT_TRUE(fresh);
    auto setState = (int(WINAPI *)(int))(void (*)())GetProcAddress(fresh, "ProgressBarSetState");
    auto setMarquee = (BYTE(WINAPI *)(BOOL, DWORD))(void (*)())GetProcAddress(fresh, "ProgressBarSetMarquee");
    ASSERT_TRUE(setState && setMarquee);
    EXPECT_EQ(setState(PBST_NORMAL), PBST_NORMAL);
    EXPECT_EQ(setMarquee(FALSE, 0), 0);
    FreeLibrary(fresh);
}

class State : public testing::Test {
  protected:
    void SetUp() override
    {
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        painted.reset(new PaintedPosition(*recorder));
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, width, height), 1);
        bar = find_progress_bar();
        ProgressBarSetBarColor(barColor);
        ProgressBarSetBkgdColor(backgroundColor);
        ProgressBarShow(TRUE);
    }
    void TearDown() override
    {
        ProgressBarUnInit();
        ProgressBarSetStateColors(errorDefault, pausedDefault);
        recorder.reset();
    }

    int painted_position() { return painted->position(); }
    std::vector<COLORREF> middle_row() { return window_row(bar, height / 2, 1, width - 1); }

    std::unique_ptr<ImportRecorder> recorder;
    HWND bar = nullptr;
    std::unique_ptr<PaintedPosition> painted;
};

// Each call in turn, with the result it must give: a refused state changes
// nothing, so the next call still answers with the state before it.
TEST_F(State, EntriesAnswerAndRefuse)
{
    struct Case {
        const char *call;
        std::function<int()> make;
        int expected;
    } cases[] = {
        {"SetState(PAUSED)", [] { return ProgressBarSetState(PBST_PAUSED); }, PBST_NORMAL},
        {"SetState(ERROR)", [] { return ProgressBarSetState(PBST_ERROR); }, PBST_PAUSED},
        {"SetState(0)", [] { return ProgressBarSetState(0); }, 0},
        {"SetState(4)", [] { return ProgressBarSetState(4); }, 0},
        {"SetState(-1)", [] { return ProgressBarSetState(-1); }, 0},
        {"SetState(0x102), not a low byte", [] { return ProgressBarSetState(0x102); }, 0},
        {"SetState(ERROR) again", [] { return ProgressBarSetState(PBST_ERROR); }, PBST_ERROR},
        {"SetState(NORMAL)", [] { return ProgressBarSetState(PBST_NORMAL); }, PBST_ERROR},
        {"SetMarquee(TRUE, 0)", [] { return (int)ProgressBarSetMarquee(TRUE, 0); }, 0},
        {"SetMarquee(TRUE, 50) while it runs", [] { return (int)ProgressBarSetMarquee(TRUE, 50); }, 1},
        {"SetMarquee(0x100, 0): the low byte", [] { return (int)ProgressBarSetMarquee(0x100, 0); }, 1},
        {"SetMarquee(FALSE, 0) when off", [] { return (int)ProgressBarSetMarquee(FALSE, 0); }, 0},
        {"SetStateColors", [] { return (int)ProgressBarSetStateColors(RGB(1, 2, 3), RGB(4, 5, 6)); }, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.make(), c.expected) << c.call;
}

// Kept without a window, as the colours are; ProgressBarInit puts the
// state and the marquee back, and the state colours hold across it.
TEST_F(State, KeptWithoutAWindowAndPutBackByInit)
{
    ProgressBarUnInit();
    EXPECT_EQ(ProgressBarSetState(PBST_PAUSED), PBST_NORMAL);
    EXPECT_EQ(ProgressBarSetState(PBST_ERROR), PBST_PAUSED);
    EXPECT_EQ(ProgressBarSetMarquee(TRUE, 0), 0);
    EXPECT_EQ(ProgressBarSetMarquee(TRUE, 0), 1);
    ProgressBarSetStateColors(RGB(0, 250, 0), RGB(250, 0, 250));
    EXPECT_EQ(library_thread_count(), 0) << "no window, no worker";

    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, width, height), 1);
    bar = find_progress_bar();
    ProgressBarShow(TRUE);
    EXPECT_EQ(ProgressBarSetState(PBST_ERROR), PBST_NORMAL);
    EXPECT_EQ(ProgressBarSetMarquee(FALSE, 0), 0);
    ProgressBarShowPercentText(FALSE);
    ProgressBarSetPosition(50);
    EXPECT_EQ(run_length(middle_row(), RGB(0, 250, 0)), 50) << "the error colour held across Init";
    ProgressBarSetState(PBST_PAUSED);
    EXPECT_EQ(run_length(middle_row(), RGB(250, 0, 250)), 50) << "the paused colour held across Init";
}

// The private messages answer as the entries do, from this thread and from
// another, as an NSIS section sends them.
TEST_F(State, MessagesAnswerAsTheEntries)
{
    EXPECT_EQ(SendMessageA(bar, WM_PROGRESSBAR_SETSTATE, PBST_ERROR, 0), PBST_NORMAL);
    EXPECT_EQ(SendMessageA(bar, WM_PROGRESSBAR_SETSTATE, 7, 0), 0);
    EXPECT_EQ(SendMessageA(bar, WM_PROGRESSBAR_SETSTATE, PBST_NORMAL, 0), PBST_ERROR);
    EXPECT_EQ(SendMessageA(bar, WM_PROGRESSBAR_SETMARQUEE, TRUE, 40), 0);
    LRESULT fromAnotherThread = -1;
    std::thread section([&] { fromAnotherThread = SendMessageA(bar, WM_PROGRESSBAR_SETMARQUEE, FALSE, 0); });
    pump_until([&] { return fromAnotherThread != -1; }, must_come_within);
    section.join();
    EXPECT_EQ(fromAnotherThread, 1);
    EXPECT_EQ(ProgressBarSetMarquee(FALSE, 0), 0) << "the message turned it off";
}

// The filled part in the state's colour, never tiled; the background's
// tile, the frame and the percentage's two colours as in the normal state,
// the state's colour standing for the bar's over the background.
TEST_F(State, ErrorAndPausedPaintTheFilledPartInTheirColour)
{
    const COLORREF barTile = RGB(10, 160, 90), backgroundTile = RGB(90, 10, 160);
    std::string barPath = temp_path("state-bar.bmp"), backgroundPath = temp_path("state-background.bmp");
    write_bitmap(barPath, 8, 8, 24, [&](int, int) { return barTile; });
    write_bitmap(backgroundPath, 8, 8, 24, [&](int, int) { return backgroundTile; });
    ProgressBarSetBarImage(barPath.c_str());
    ProgressBarSetBkgdImage(backgroundPath.c_str());
    ProgressBarSetPosition(20); // the text stands over the background
    ASSERT_EQ(run_length(middle_row(), barTile), 20);
    const COLORREF custom = RGB(250, 120, 0);
    struct Case {
        const char *name;
        int state;
        COLORREF error, paused, expected;
    } cases[] = {
        {"error", PBST_ERROR, errorDefault, pausedDefault, errorDefault},
        {"paused", PBST_PAUSED, errorDefault, pausedDefault, pausedDefault},
        {"error, its colour set", PBST_ERROR, custom, pausedDefault, custom},
        {"paused, its colour set", PBST_PAUSED, errorDefault, custom, custom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBarSetStateColors(c.error, c.paused);
        ProgressBarSetState(PBST_NORMAL);
        ProgressBarSetState(c.state); // painted at once
        std::vector<COLORREF> row = window_row(bar, 2, 1, width - 1);
        EXPECT_EQ(run_length(row, c.expected), 20);
        EXPECT_EQ(std::count(row.begin(), row.end(), backgroundTile), 80);
        EXPECT_EQ(count_colour(bar, barTile), 0) << "no bar tile";
        EXPECT_GT(count_colour(bar, c.expected), 20 * (height - 2)) << "the percentage over the background";
        EXPECT_EQ(window_pixel(bar, 0, 0), black);
        EXPECT_EQ(window_pixel(bar, width - 1, height - 1), black);
    }
    ProgressBarSetState(PBST_NORMAL);
    EXPECT_EQ(run_length(window_row(bar, 2, 1, width - 1), barTile), 20) << "the tile again";
    DeleteFileA(barPath.c_str());
    DeleteFileA(backgroundPath.c_str());
}

// The block's leading edge of each frame, or -1 where the row is not one
// run of the bar's colour with the background's on either side.
int block_lead(const std::vector<COLORREF> &row)
{
    int from = 0;
    while (from < (int)row.size() && row[from] == backgroundColor)
        from++;
    int to = from;
    while (to < (int)row.size() && row[to] == barColor)
        to++;
    for (int x = to; x < (int)row.size(); x++)
        if (row[x] != backgroundColor)
            return -1;
    if (to == from)
        return -1;
    // A block cut by the far edge leads beyond it.
    return to == (int)row.size() ? from + 20 : to;
}

// Without a start: the block enters at the start edge, a fifth of the inner
// width wide, moves a fiftieth at every interval, leaves at the far edge and
// enters again; no percentage is drawn, the creep does not start, and one
// worker moves it.
TEST_F(State, TheMarqueeCrossesAndEntersAgain)
{
    std::vector<std::vector<COLORREF>> frames;
    int watching = recorder->after("ReleaseDC", [&](const UINT_PTR *args, UINT_PTR) {
        if ((HWND)args[0] == bar)
            frames.push_back(middle_row());
    });
    painted->clear();
    EXPECT_EQ(ProgressBarSetMarquee(TRUE, 1), 0);
    ASSERT_TRUE(pump_until([&] { return frames.size() >= 70; }, must_come_within));
    EXPECT_EQ(library_thread_count(), 1);
    EXPECT_EQ(painted->text(), "") << "a percentage was drawn";
    painted->mark();
    ProgressBarSetMarquee(FALSE, 0);
    EXPECT_TRUE(pump_until([&] { return painted->woken_and_asleep(); }, must_come_within))
        << "the worker goes on with the marquee off";
    recorder->forget(watching);
    // The block's leading edge, frame by frame: in at 2, on by 2, at the far
    // edge at frame 49, its tail there at frame 58, and in again at 2.
    const struct {
        size_t frame;
        int lead;
    } seen[] = {{0, 2},    {1, 4},    {2, 6},    {9, 20}, {10, 22}, {48, 98}, {49, 100},
                {50, 102}, {57, 116}, {58, 118}, {59, 2}, {60, 4},  {69, 22}};
    for (const auto &frame : seen)
        EXPECT_EQ(block_lead(frames[frame.frame]), frame.lead) << "frame " << frame.frame;
    for (size_t i = 1; i < 70; i++)
        EXPECT_NE(block_lead(frames[i]), -1) << "frame " << i << " shows no block";
    EXPECT_EQ(painted_position(), 0) << "the creep started";
    EXPECT_EQ(library_thread_count(), 1) << "another thread was made";
}

// A fiftieth of the inner width at every move, at least a pixel, whatever
// the bar's width: the leading edge of the first three frames.
TEST_F(State, TheMarqueeMovesAFiftiethOfTheBar)
{
    const struct {
        int innerWidth;
        int leads[3];
    } cases[] = {{400, {8, 16, 24}}, {250, {5, 10, 15}}, {40, {1, 2, 3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.innerWidth);
        ProgressBarResize(c.innerWidth + 2, height);
        std::vector<std::vector<COLORREF>> frames;
        int watching = recorder->after("ReleaseDC", [&](const UINT_PTR *args, UINT_PTR) {
            if ((HWND)args[0] == bar)
                frames.push_back(window_row(bar, height / 2, 1, c.innerWidth + 1));
        });
        ProgressBarSetMarquee(TRUE, 1);
        ASSERT_TRUE(pump_until([&] { return frames.size() >= 4; }, must_come_within));
        ProgressBarSetMarquee(FALSE, 0);
        recorder->forget(watching);
        for (int frame = 0; frame < 3; frame++) {
            const std::vector<COLORREF> &row = frames[frame];
            int lead = (int)(std::find(row.rbegin(), row.rend(), barColor).base() - row.begin());
            EXPECT_EQ(lead, c.leads[frame]) << "frame " << frame;
        }
    }
}

// The marquee waits its interval before its first move and between moves,
// and 30 ms, as the platform's own marquee does, for an interval of 0.
TEST_F(State, TheMarqueeWaitsItsIntervalBeforeEveryMove)
{
    std::mutex lock;
    std::vector<std::string> seen;
    DWORD caller = GetCurrentThreadId();
    int waits = recorder->before("WaitForSingleObject", [&](const UINT_PTR *args) {
        if (GetCurrentThreadId() == caller || (DWORD)args[1] == INFINITE)
            return;
        std::lock_guard<std::mutex> guard(lock);
        seen.push_back("wait " + std::to_string(args[1]));
    });
    int ticks = recorder->before("SendMessageA", [&](const UINT_PTR *) {
        if (GetCurrentThreadId() == caller)
            return;
        std::lock_guard<std::mutex> guard(lock);
        seen.push_back("move");
    });
    const struct {
        DWORD interval, waits;
    } cases[] = {{300, 300}, {0, 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interval);
        {
            std::lock_guard<std::mutex> guard(lock);
            seen.clear();
        }
        ProgressBarSetMarquee(TRUE, c.interval);
        EXPECT_TRUE(pump_until(
            [&] {
                std::lock_guard<std::mutex> guard(lock);
                return seen.size() >= 4;
            },
            must_come_within));
        painted->mark();
        ProgressBarSetMarquee(FALSE, 0);
        EXPECT_TRUE(pump_until([&] { return painted->woken_and_asleep(); }, must_come_within));
        std::lock_guard<std::mutex> guard(lock);
        std::string wait = "wait " + std::to_string(c.waits);
        ASSERT_GE(seen.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
                  (std::vector<std::string>{wait, "move", wait, "move"}));
    }
    recorder->forget(waits);
    recorder->forget(ticks);
}

// In the error or paused state the creep stands where it is; steps and
// positions still move the bar, and the normal state lets it go on.
TEST_F(State, TheCreepStandsStillUntilTheNormalStateAgain)
{
    ProgressBarSetInterval(10);
    ProgressBarStart();
    ASSERT_TRUE(pump_until([&] { return painted_position() >= 5; }, must_come_within));
    for (int state : {PBST_ERROR, PBST_PAUSED}) {
        painted->mark();
        ProgressBarSetState(state);
        int standing = painted_position();
        EXPECT_TRUE(pump_until([&] { return painted->woken_and_asleep(); }, must_come_within))
            << "the creep goes on in state " << state;
        EXPECT_EQ(painted_position(), standing) << "the creep went on in state " << state;
        ProgressBarSetPosition(standing + 20);
        EXPECT_EQ(painted_position(), standing + 20);
        EXPECT_TRUE(painted->worker_asleep()) << "a position woke the worker in state " << state;
        EXPECT_EQ(painted_position(), standing + 20);
        ProgressBarSetState(PBST_NORMAL);
        EXPECT_TRUE(pump_until([&] { return painted_position() > standing + 21; }, must_come_within))
            << "the creep did not go on";
    }
    EXPECT_EQ(library_thread_count(), 1);
}

// Steps and positions made while the marquee runs are kept: the bar shows
// them when it goes off, and the creep goes on from there.
TEST_F(State, StepsDuringTheMarqueeShowWhenItEnds)
{
    ProgressBarSetNumOfSteps(4);
    ProgressBarSetInterval(INFINITE); // a point of creep after each start or step, then none
    EXPECT_EQ(ProgressBarStart(), 4);
    ASSERT_TRUE(pump_until([&] { return painted_position() == 2; }, must_come_within));
    std::atomic<int> moves{0};
    int counting =
        recorder->after("ReleaseDC", [&](const UINT_PTR *args, UINT_PTR) { moves += (HWND)args[0] == bar; });
    ProgressBarSetMarquee(TRUE, 5);
    EXPECT_EQ(ProgressBarNextStep(), 3);
    EXPECT_EQ(ProgressBarNextStep(), 2);
    moves = 0;
    EXPECT_TRUE(pump_until([&] { return moves >= 5; }, must_come_within)) << "the marquee does not move";
    recorder->forget(counting);
    EXPECT_EQ(painted_position(), 2) << "the marquee showed a percentage";
    ProgressBarSetMarquee(FALSE, 0);
    EXPECT_EQ(painted_position(), 50) << "the steps taken meanwhile";
    EXPECT_TRUE(pump_until([&] { return painted_position() == 51; }, must_come_within))
        << "the creep did not go on";
    EXPECT_EQ(library_thread_count(), 1);
}

} // namespace
