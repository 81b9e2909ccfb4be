// The step arithmetic as a caller sees it: the results of the calls and the
// position the shown bar then draws.  CreateThread is made to fail here, so
// no creep moves the bar between the calls; the creep has its own tests.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// Calls the progress bar's entries on a real window and compares both what they return and what
// the bar paints with worked numbers. The fixture hooks the library's imports before
// ProgressBarInit, so the hooks are in place for the first paint and for any attempt to start a
// worker. A test then sets a range, step count or position and calls shown_position, which forces
// a repaint and reads the result back from the captured text and the pixels. Tests that need no
// window, or their own, call ProgressBarUnInit first; TearDown calls it again, which only answers
// 0 when no window is left.
const COLORREF barColor = RGB(200, 0, 0);
const COLORREF backgroundColor = RGB(0, 0, 200);

class Steps : public testing::Test {
  protected:
    void SetUp() override
    {
        owner = test_owner();
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        // Returning true puts this result in place of the real call, so the library gets a null
        // thread handle.
        recorder->replace("CreateThread", [](const UINT_PTR *, UINT_PTR &result) {
            result = 0;
            return true;
        });
        recorder->before("DrawTextA", [this](const UINT_PTR *args) { lastText = (const char *)args[1]; });
        // A width of 102 leaves 100 pixels inside the frame, so one percent is one pixel;
        // shown_position relies on that 100.
        ASSERT_EQ(ProgressBarInit(owner, 100, 100, 102, 30), 1);
        ProgressBarSetBarColor(barColor);
        ProgressBarSetBkgdColor(backgroundColor);
        ProgressBarShow(TRUE);
        pump_for(20);
    }
    void TearDown() override
    {
        ProgressBarUnInit();
        // The DrawTextA hook writes to lastText, which is declared after the recorder and so is
        // destroyed before it. Dropping the hooks here keeps them from outliving the string.
        recorder.reset();
    }

    // The position the bar shows: its percentage text, and for positions
    // within 0..100 the length of the drawn bar agrees, over its inner width
    // of 100 pixels: the position, or one less where the product in double
    // precision falls just short of it (29% is 28 pixels).
    int shown_position()
    {
        lastText.clear();
        ProgressBarRepaint();
        int position = atoi(lastText.c_str());
        EXPECT_EQ(lastText, std::to_string(position) + "%");
        if (position >= 0 && position <= 100) {
            int length = shown_bar_length(find_progress_bar(), barColor);
            EXPECT_TRUE(length == position || length == position - 1)
                << "position " << position << ", " << length << " pixels";
        }
        return position;
    }

    HWND owner = nullptr;
    std::unique_ptr<ImportRecorder> recorder;
    std::string lastText;
};

// stepSize is what ProgressBarSetNumOfSteps must return: the span divided by the count, rounded
// toward zero.
struct StepCase {
    const char *name;
    int rangeMin, rangeMax, steps;
    int stepSize;
    std::vector<int> shown; // after each ProgressBarNextStep, beyond the last one too
};

const StepCase stepCases[] = {
    {"defaults", 0, 100, 1, 100, {99, 99, 99}},
    {"three steps", 0, 100, 3, 33, {33, 66, 99, 99}},
    {"five steps", 0, 100, 5, 20, {20, 40, 60, 80, 99, 99}},
    {"six steps", 0, 100, 6, 16, {16, 32, 48, 64, 80, 99}},
    {"range 0 to 10", 0, 10, 3, 3, {3, 6, 9, 9}},
    {"range 50 to 150", 50, 150, 4, 25, {25, 50, 75, 149, 149}},
    // The position is drawn as a percentage whatever the range.
    {"range 0 to 1000", 0, 1000, 2, 500, {500, 999}},
    {"range -100 to 100", -100, 100, 2, 100, {99, 99, 99}},
    {"more steps than span", 0, 100, 200, 0, {0, 0, 0}},
    // Past the last step the bar stays at its end, where stepSize * step
    // would fall back below it.
    {"range 10 to 20", 10, 20, 3, 3, {3, 6, 19, 19, 19}},
    {"a span of 3 in 5 steps", 0, 3, 5, 0, {0, 0, 0, 0, 2, 2, 2}},
};

TEST_F(Steps, TableOfRangesAndCounts)
{
    // The fixture's window goes first, because a further Init would leave it standing beside the
    // new one.
    ProgressBarUnInit();
    for (const StepCase &c : stepCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ProgressBarInit(owner, 100, 100, 102, 30), 1);
        ProgressBarSetBarColor(barColor);
        ProgressBarSetBkgdColor(backgroundColor);
        ProgressBarShow(TRUE);
        // Init has just put the step count back to 1, so the returned step size is the whole span,
        // 200 for -100 to 100.
        EXPECT_EQ(ProgressBarSetRange(c.rangeMin, c.rangeMax), c.rangeMax - c.rangeMin);
        EXPECT_EQ(ProgressBarSetNumOfSteps(c.steps), c.stepSize);
        EXPECT_EQ(ProgressBarStart(), c.steps);
        EXPECT_EQ(shown_position(), 1);
        for (size_t i = 0; i < c.shown.size(); i++) {
            // The count of steps left is not held at zero: with one step, three calls return 0, -1
            // and -2.
            EXPECT_EQ(ProgressBarNextStep(), c.steps - (int)i - 1) << "step " << i + 1;
            EXPECT_EQ(shown_position(), c.shown[i]) << "step " << i + 1;
        }
        ProgressBarUnInit();
    }
}

// 100 / 200 is 0, so steps 1 to 199 all draw 0, and only the rule for the last step brings the bar
// to 99.
TEST_F(Steps, TwoHundredStepsShowZeroUntilTheLast)
{
    ProgressBarSetNumOfSteps(200);
    EXPECT_EQ(ProgressBarStart(), 200);
    for (int step = 1; step < 200; step++)
        ASSERT_EQ(ProgressBarNextStep(), 200 - step);
    EXPECT_EQ(shown_position(), 0);
    EXPECT_EQ(ProgressBarNextStep(), 0);
    EXPECT_EQ(shown_position(), 99);
}

// A start keeps the steps taken, and so does a new step count: only Init
// starts them afresh.  With five steps, a start after two shows 1, tells of
// three to come, and the next step shows the third.
TEST_F(Steps, SecondStartShowsOneAndKeepsTheStepCount)
{
    ProgressBarSetNumOfSteps(5);
    ProgressBarStart();
    ProgressBarNextStep();
    ProgressBarNextStep();
    EXPECT_EQ(shown_position(), 40);
    EXPECT_EQ(ProgressBarStart(), 3);
    EXPECT_EQ(shown_position(), 1);
    EXPECT_EQ(ProgressBarNextStep(), 2);
    EXPECT_EQ(shown_position(), 60);
    EXPECT_EQ(ProgressBarSetNumOfSteps(4), 25);
    EXPECT_EQ(ProgressBarNextStep(), 0) << "the count of steps taken went on";
    EXPECT_EQ(shown_position(), 99);
}

TEST_F(Steps, StepSizeFollowsEitherSetter)
{
    EXPECT_EQ(ProgressBarSetNumOfSteps(4), 25);
    EXPECT_EQ(ProgressBarSetNumOfSteps(3), 33);
    // Each setter divides using the latest value of the other: the count of 3 still holds here, so
    // 10 / 3 gives 3 and then 50 / 3 gives 16.
    EXPECT_EQ(ProgressBarSetRange(0, 10), 3);
    EXPECT_EQ(ProgressBarSetRange(0, 50), 16);
    EXPECT_EQ(ProgressBarSetNumOfSteps(-2), -25);
}

// A count of 0 divides as 1; the one overflowing quotient wraps.
TEST_F(Steps, UndefinedQuotientsHaveAValue)
{
    EXPECT_EQ(ProgressBarSetNumOfSteps(0), 100);
    // Only the division treats 0 as 1. The stored count stays 0, so the first step already leaves
    // -1 and counts as past the end.
    EXPECT_EQ(ProgressBarStart(), 0);
    EXPECT_EQ(ProgressBarNextStep(), -1);
    EXPECT_EQ(shown_position(), 99);
    EXPECT_EQ(ProgressBarSetRange(0, INT_MIN), INT_MIN);
    // INT_MIN / -1 has no int result and would trap on x86 if divided plainly, so the expected
    // answer is the wrapped INT_MIN.
    EXPECT_EQ(ProgressBarSetNumOfSteps(-1), INT_MIN);
    ProgressBarSetNumOfSteps(1);
    // The span itself wraps here: INT_MAX - INT_MIN is 2^32 - 1, which is -1 as an int.
    EXPECT_EQ(ProgressBarSetRange(INT_MIN, INT_MAX), -1);
}

// The step arithmetic holds without a window: the range stays as the last
// element left it.  (What every entry answers without a window is the
// export table's test.)
TEST_F(Steps, SettersWithoutAWindow)
{
    ProgressBarUnInit();
    EXPECT_EQ(ProgressBarSetBarColor(0x112233), 0x112233u);
    EXPECT_EQ(ProgressBarSetNumOfSteps(4), 25);
    EXPECT_EQ(ProgressBarInit(nullptr, 0, 0, 10, 10), 0);
    EXPECT_FALSE(find_progress_bar());
}

TEST_F(Steps, PercentFlagReadsTheLowByte)
{
    EXPECT_EQ(ProgressBarShowPercentText(0x100) & 0xFF, 0);
    // A marker no paint would produce: if it survives the repaint, DrawTextA was not called.
    lastText = "untouched";
    ProgressBarRepaint();
    EXPECT_EQ(lastText, "untouched");
    EXPECT_EQ(ProgressBarShowPercentText(0x101) & 0xFF, 1);
    ProgressBarRepaint();
    EXPECT_EQ(lastText, "0%");
}

TEST_F(Steps, PositionIsStoredAsGiven)
{
    for (int position : {0, 45, 100, 150, -20, INT_MIN}) {
        ProgressBarSetPosition(position);
        EXPECT_EQ(shown_position(), position);
    }
}

TEST_F(Steps, MoveAndResizeKeepTheOtherHalf)
{
    expect_move_keeps_size_and_resize_keeps_place(find_progress_bar(), ProgressBarMove, ProgressBarResize);
}

// A second Init removes the bar that stands, as UnInit would, and makes a
// new one with every setting afresh: one bar stands, and UnInit leaves none.
TEST_F(Steps, SecondInitReplacesTheBarAndResets)
{
    HWND first = find_progress_bar();
    ProgressBarSetNumOfSteps(5);
    ProgressBarStart();
    ProgressBarNextStep();
    ASSERT_EQ(ProgressBarInit(owner, 0, 0, 50, 10), 1);
    EXPECT_FALSE(IsWindow(first)) << "the first bar still stands";
    HWND second = find_progress_bar();
    ASSERT_TRUE(second);
    EXPECT_FALSE(FindWindowExA(nullptr, second, "STATIC", PELWICK_PROGRESSBAR_TITLE)) << "two bars";
    EXPECT_EQ(ProgressBarStart(), 1) << "the step count is reset";
    ProgressBarUnInit();
    EXPECT_FALSE(find_progress_bar());
}

TEST_F(Steps, FoundByTitleAndSteppedByMessage)
{
    HWND bar = FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
    ASSERT_TRUE(bar);
    EXPECT_EQ(FindWindowA(nullptr, PELWICK_PROGRESSBAR_TITLE), bar);
    ProgressBarSetNumOfSteps(4);
    ProgressBarStart();
    SendMessageA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0);
    EXPECT_EQ(shown_position(), 25);
    PostMessageA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0);
    // A posted message waits in the queue until this thread pumps, whereas the sent one above has
    // taken its step on return.
    pump_for(20);
    EXPECT_EQ(shown_position(), 50);
    // The third of four steps leaves 1, so messages and calls advance the same counter.
    EXPECT_EQ(ProgressBarNextStep(), 1);
}

} // namespace
