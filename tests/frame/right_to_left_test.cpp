// The elements follow their owner's direction, as the platform's own
// controls in its window do: the status text of an owner that reads right
// to left stands at the right, in right-to-left order; the bar of a
// mirrored owner fills from the right, its percentage still readable.  An
// owner that only reads right to left keeps a bar that fills from the
// left, as both installers' own gauges do; a left-to-right owner's text
// stands at the left and its bar fills from the left.  Pixels decide, read off the element as a person sees
// it.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>

namespace {

const COLORREF paper = RGB(255, 255, 255), ink = RGB(0, 0, 0);

struct Owner {
    const char *name;
    DWORD extendedStyle;
    bool readsRightToLeft, mirrored;
};

// NSIS in Hebrew gives its wizard WS_EX_RTLREADING | WS_EX_RIGHT, Inno
// Setup adds WS_EX_LEFTSCROLLBAR; a C program for those languages mirrors
// its window.
const Owner owners[] = {
    {"left to right", 0, false, false},
    {"reading right to left", WS_EX_RTLREADING, true, false},
    {"reading right to left, right-aligned", WS_EX_RTLREADING | WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR, true,
     false},
    {"mirrored", WS_EX_LAYOUTRTL, true, true},
};

// One owner of each kind, kept: under Wine, destroying a window that was
// active waits two seconds for the display.
HWND owner_of(const Owner &kind)
{
    static std::map<DWORD, HWND> owners;
    HWND &owner = owners[kind.extendedStyle];
    if (!owner)
        owner = make_owner(0, 0, 640, 480, RGB(0, 128, 0), RECT{0, 0, 0, 0}, 0, kind.extendedStyle);
    return owner;
}

class RightToLeft : public testing::Test {
  protected:
    void TearDown() override
    {
        StatusTextUnInit();
        ProgressBarUnInit();
    }
};

// Where the line's letters stand in its ink: the columns whose ink reaches
// the upper half of the line, which the dots never do.
struct Line {
    RECT ink;
    int lettersFrom, lettersTo;
};

Line read_line(HWND window)
{
    Line line = {ink_box(window, paper), INT_MAX, -1};
    int middle = (line.ink.top + line.ink.bottom) / 2;
    for (int y = line.ink.top; y < middle; y++)
        for (int x = line.ink.left; x < line.ink.right; x++)
            if (window_pixel(window, x, y) != paper) {
                line.lettersFrom = std::min(line.lettersFrom, x);
                line.lettersTo = std::max(line.lettersTo, x + 1);
            }
    return line;
}

TEST_F(RightToLeft, StatusTextFollowsItsOwnersReadingOrder)
{
    const int width = 300;
    for (const Owner &kind : owners) {
        for (DWORD style : {0ul, (DWORD)STS_CENTER}) {
            SCOPED_TRACE(std::string(kind.name) + (style ? ", centred" : ""));
            ASSERT_EQ(StatusTextInit(owner_of(kind), 100, 200, width, 24), 1);
            StatusTextSetFontHeight(-16);
            StatusTextSetStyle(style | STS_VCENTER);
            StatusTextSetText("AB.........");
            StatusTextShow(TRUE);
            pump_for(20);
            Line line = read_line(find_status_text());
            ASSERT_GT(line.lettersTo, 0) << "no ink";
            int left = line.ink.left, right = width - line.ink.right;
            if (style) {
                EXPECT_NEAR(left, right, 2) << "centred";
            } else if (kind.readsRightToLeft) {
                EXPECT_LE(right, 2) << "at the right edge";
            } else {
                EXPECT_LE(left, 2) << "at the left edge";
            }
            // Right to left, the dots of "AB........." stand left of the
            // letters; left to right, after them.
            int inkMiddle = (line.ink.left + line.ink.right) / 2;
            if (kind.readsRightToLeft)
                EXPECT_GT(line.lettersFrom, inkMiddle) << "the letters first, from the right";
            else
                EXPECT_LT(line.lettersTo, inkMiddle) << "the letters first, from the left";
            StatusTextUnInit();
        }
    }
}

const COLORREF barColor = RGB(20, 90, 200), background = RGB(230, 230, 230);

// A bar of 200 inner pixels over an owner of the kind, in those colours.
bool show_bar(const Owner &kind)
{
    if (ProgressBarInit(owner_of(kind), 100, 200, 202, 20) != 1)
        return false;
    ProgressBarSetBarColor(barColor);
    ProgressBarSetBkgdColor(background);
    ProgressBarShow(TRUE);
    return true;
}

TEST_F(RightToLeft, TheBarOfAMirroredOwnerFillsFromTheRight)
{
    for (const Owner &kind : owners) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(show_bar(kind));
        ProgressBarShowPercentText(FALSE);
        // Each position's length over the inner width of 200.
        for (std::pair<int, int> shown : {std::pair<int, int>{30, 60}, {100, 200}}) {
            int position = shown.first;
            ProgressBarSetPosition(position);
            pump_for(10);
            std::vector<COLORREF> row = window_row(find_progress_bar(), 10, 1, 201);
            std::vector<COLORREF> reversed(row.rbegin(), row.rend());
            int fromLeft = run_length(row, barColor), fromRight = run_length(reversed, barColor);
            int expected = shown.second;
            EXPECT_EQ(kind.mirrored ? fromRight : fromLeft, expected) << position << "%";
            if (position < 100) {
                EXPECT_EQ(kind.mirrored ? fromLeft : fromRight, 0) << "the other end is background";
            }
        }
        ProgressBarUnInit();
    }
}

// The marquee's block enters at the bar's start edge: the right one where
// the owner is mirrored.  Its first frame stays while the interval is long.
TEST_F(RightToLeft, TheMarqueeOfAMirroredOwnerEntersFromTheRight)
{
    for (const Owner &kind : owners) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(show_bar(kind));
        ProgressBarSetMarquee(TRUE, INFINITE);
        pump_for(10);
        // A fiftieth of the inner 200 pixels, at the start edge.
        std::vector<COLORREF> row = window_row(find_progress_bar(), 10, 1, 201);
        std::vector<COLORREF> reversed(row.rbegin(), row.rend());
        EXPECT_EQ(run_length(kind.mirrored ? reversed : row, barColor), 4);
        EXPECT_EQ(std::count(row.begin(), row.end(), background), 196);
        ProgressBarUnInit();
    }
}

// The percentage of a mirrored owner's bar reads as it does elsewhere: the
// same ink, not its mirror image.
TEST_F(RightToLeft, ThePercentageOfAMirroredOwnersBarIsNotMirrored)
{
    std::vector<std::vector<COLORREF>> text[2];
    int i = 0;
    for (const Owner *kind : {&owners[0], &owners[3]}) {
        ASSERT_EQ(ProgressBarInit(owner_of(*kind), 100, 200, 202, 24), 1);
        ProgressBarSetBarColor(RGB(0, 0, 0));
        ProgressBarSetBkgdColor(paper);
        ProgressBarShow(TRUE);
        ProgressBarSetPosition(0); // the text all over the background, in the bar's colour
        pump_for(10);
        for (int y = 2; y < 22; y++)
            text[i].push_back(window_row(find_progress_bar(), y, 2, 200));
        ProgressBarUnInit();
        i++;
    }
    EXPECT_EQ(text[0], text[1]);
}

// In see-through mode the text stands on what lies behind it, also where
// the owner's window is mirrored, whose context counts from its right edge.
TEST_F(RightToLeft, SeeThroughShowsWhatLiesBehindOnAMirroredOwner)
{
    const COLORREF patch = RGB(200, 40, 40);
    // The patch, given in the mirrored client's coordinates, stands 40 to
    // 240 pixels from the owner's right edge: at 400 to 600 on the screen.
    HWND owner = make_owner(0, 0, 640, 480, RGB(0, 128, 0), RECT{40, 40, 240, 100}, patch, WS_EX_LAYOUTRTL);
    const int x = 350, y = 50, width = 200, height = 30;
    std::vector<COLORREF> behind;
    for (int column = x; column < x + width; column++)
        behind.push_back(screen_pixel(column, y + 2));
    ASSERT_EQ(behind.back(), patch);
    ASSERT_EQ(StatusTextInit(owner, x, y, width, height), 1);
    StatusTextSetStyle(STS_TRANSPARENT | STS_VCENTER);
    StatusTextSetText("x");
    StatusTextShow(TRUE);
    pump_for(20);
    EXPECT_EQ(window_row(find_status_text(), 2, 0, width), behind) << "the row above the text";
}

} // namespace
