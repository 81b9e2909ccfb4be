// What the status text draws, read from the pixels of the shown window, and
// how its calls behave around the window.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

const COLORREF black = RGB(0, 0, 0);
const COLORREF white = RGB(255, 255, 255);
// Read as a COLORREF this is 0x808080, or 8421504, the number SeeThroughPassInItsOrder expects
// when the shadow's colour is set.
const COLORREF grey = RGB(128, 128, 128);
const COLORREF blue = RGB(0, 0, 160);
const COLORREF yellow = RGB(255, 255, 0);

// Gives each test a shown window of 200 by 60 at (100, 100) with large yellow text on blue. Tests
// that look at defaults or need another parent must call StatusTextUnInit and start again, because
// these settings are already in force.
class StatusText : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(StatusTextInit(test_owner(), 100, 100, width, height), 1);
        window = find_status_text();
        ASSERT_TRUE(window);
        EXPECT_FALSE(IsWindowVisible(window));
        StatusTextShow(TRUE);
        StatusTextSetBkgdColor(blue);
        StatusTextFontColor(yellow);
        // A negative height asks for the character height without internal leading. The one-pixel
        // default would leave too little ink to measure.
        StatusTextSetFontHeight(-16);
    }
    void TearDown() override { StatusTextUnInit(); }

    RECT text_box() { return ink_box(window, blue); }

    const int width = 200, height = 60;
    HWND window = nullptr;
};

TEST_F(StatusText, DefaultsAreBlackOnWhiteAtTheTopLeft)
{
    StatusTextUnInit();
    ASSERT_EQ(StatusTextInit(test_owner(), 100, 100, width, height), 1);
    window = find_status_text();
    // Hooked before the first show, so that the brushes of that paint are caught. The recorder
    // goes at the end of the test body, which puts the module's imports back before TearDown runs.
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::vector<DWORD> brushes;
    recorder.before("CreateSolidBrush", [&](const UINT_PTR *args) { brushes.push_back(args[0]); });
    StatusTextShow(TRUE);
    ASSERT_FALSE(brushes.empty());
    for (DWORD brush : brushes)
        EXPECT_EQ(brush, white) << "the background is filled with white";
    EXPECT_EQ(count_colour(window, white), width * height) << "an empty text draws the background only";
    StatusTextSetFontHeight(-16);
    StatusTextSetText("Copying files");
    RECT box = ink_box(window, white);
    EXPECT_LT(box.left, 4);
    EXPECT_LT(box.top, 5);
    EXPECT_GT(count_colour(window, black), 20);
    EXPECT_EQ(window_pixel(window, width - 1, height - 1), white) << "no border";
}

// The font follows the style's bold and italic bits; its height is the
// record's, -1 (one pixel) until the caller sets one.
TEST_F(StatusText, FontFromTheStyle)
{
    StatusTextUnInit();
    ASSERT_EQ(StatusTextInit(test_owner(), 100, 100, width, height), 1);
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    LOGFONTA font = {};
    // Copies the record inside the hook, where the caller's pointer is still good, and keeps the
    // last one. Each case below relies on StatusTextSetStyle making a new font; otherwise it would
    // compare the values of the case before.
    recorder.before("CreateFontIndirectA", [&](const UINT_PTR *args) { font = *(LOGFONTA *)args[0]; });
    struct Case {
        DWORD style;
        LONG weight;
        BYTE italic;
    } cases[] = {{0, 500, 0},
                 {STS_BOLD, 700, 0},
                 {STS_ITALIC, 500, 1},
                 {STS_BOLD | STS_ITALIC | STS_SHADOW | STS_SUNKEN, 700, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        StatusTextSetStyle(c.style);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfHeight, -1);
        EXPECT_EQ(font.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    }
    StatusTextSetFontHeight(-16);
    EXPECT_EQ(font.lfHeight, -16);
}

TEST_F(StatusText, Alignment)
{
    StatusTextSetText("MMMM");
    RECT topLeft = text_box();
    StatusTextSetStyle(STS_CENTER);
    RECT centred = text_box();
    // width - centred.right is the gap on the right: ink from 70 to 130 leaves 70 on both sides.
    // Two pixels of slack allow for rounding and the glyphs' side bearings.
    EXPECT_NEAR(centred.left, width - centred.right, 2) << "horizontally centred";
    EXPECT_EQ(centred.top, topLeft.top);
    StatusTextSetStyle(STS_VCENTER);
    RECT middle = text_box();
    EXPECT_EQ(middle.left, topLeft.left);
    EXPECT_NEAR(middle.top, height - middle.bottom, 3) << "vertically centred";
    StatusTextSetStyle(STS_CENTER | STS_VCENTER);
    RECT both = text_box();
    EXPECT_EQ(both.left, centred.left);
    EXPECT_EQ(both.top, middle.top);
}

// Line breaks take effect only in multi-line mode, where vertical centring
// does not: the lines start at the top.
TEST_F(StatusText, MultiLine)
{
    StatusTextSetText("MMMM\r\nMMMM");
    RECT singleLine = text_box();
    StatusTextSetStyle(STS_MULTILINE);
    RECT twoLines = text_box();
    // If one line's ink were 12 pixels high, two lines would need more than 12 * 3 / 2 = 18, which
    // a text left on a single line cannot reach.
    EXPECT_GT(twoLines.bottom - twoLines.top, (singleLine.bottom - singleLine.top) * 3 / 2);
    EXPECT_EQ(twoLines.top, singleLine.top);
    StatusTextSetStyle(STS_MULTILINE | STS_VCENTER);
    EXPECT_EQ(text_box().top, singleLine.top);
}

TEST_F(StatusText, ShadowIsGreyOnePixelRightAndDownUnderTheText)
{
    StatusTextSetText("IIII");
    RECT plain = text_box();
    StatusTextSetStyle(STS_SHADOW);
    RECT shadowed = text_box();
    EXPECT_EQ(shadowed.left, plain.left);
    EXPECT_EQ(shadowed.top, plain.top);
    EXPECT_EQ(shadowed.right, plain.right + 1);
    EXPECT_EQ(shadowed.bottom, plain.bottom + 1);
    EXPECT_GT(count_colour(window, grey), 0);
    // Where the text and its shadow overlap, the text wins.
    int yellowPlain = 0, yellowShadowed = 0;
    // Equal yellow counts prove the order of drawing: a shadow drawn after the text would turn
    // some of its yellow pixels grey.
    StatusTextSetStyle(0);
    yellowPlain = count_colour(window, yellow);
    StatusTextSetStyle(STS_SHADOW);
    yellowShadowed = count_colour(window, yellow);
    EXPECT_EQ(yellowShadowed, yellowPlain);
}

// Expected colours at the four corners and at the middle of each edge. Corners are listed apart
// because two edges meet there and one colour must win: in the sunken and raised rows the top
// right takes the right edge's colour and the bottom left takes the left edge's.
struct BorderCase {
    DWORD style;
    COLORREF topLeft, topRight, bottomLeft, bottomRight, left, top, right, bottom;
};

// Rows with two bits fix the precedence when styles are combined: black frame, then white frame,
// then sunken, then raised, with one border drawn. The row for 0 expects the bare background.
const BorderCase borderCases[] = {
    {STS_BLACKFRAME, black, black, black, black, black, black, black, black},
    {STS_WHITEFRAME, white, white, white, white, white, white, white, white},
    {STS_SUNKEN, grey, white, grey, white, grey, grey, white, white},
    {STS_RAISED, white, grey, white, grey, white, white, grey, grey},
    {STS_BLACKFRAME | STS_WHITEFRAME, black, black, black, black, black, black, black, black},
    {STS_WHITEFRAME | STS_SUNKEN, white, white, white, white, white, white, white, white},
    {STS_SUNKEN | STS_RAISED, grey, white, grey, white, grey, grey, white, white},
    {0, blue, blue, blue, blue, blue, blue, blue, blue},
};

TEST_F(StatusText, Borders)
{
    for (const BorderCase &c : borderCases) {
        StatusTextSetStyle(c.style);
        SCOPED_TRACE("style " + std::to_string(c.style));
        EXPECT_EQ(window_pixel(window, 0, 0), c.topLeft);
        EXPECT_EQ(window_pixel(window, width - 1, 0), c.topRight);
        EXPECT_EQ(window_pixel(window, 0, height - 1), c.bottomLeft);
        EXPECT_EQ(window_pixel(window, width - 1, height - 1), c.bottomRight);
        EXPECT_EQ(window_pixel(window, 0, height / 2), c.left);
        EXPECT_EQ(window_pixel(window, width / 2, 0), c.top);
        EXPECT_EQ(window_pixel(window, width - 1, height / 2), c.right);
        EXPECT_EQ(window_pixel(window, width / 2, height - 1), c.bottom);
        EXPECT_EQ(window_pixel(window, width / 2, height / 2), blue) << "inside";
    }
}

// See-through: the parent's pixels behind the element, no fill, no border,
// the shadow over them; also with the parent away from the screen's origin.
TEST_F(StatusText, SeeThroughShowsTheParentsPixels)
{
    // The red patch is 240 - 40 = 200 by 100 - 40 = 60, the element's own size and place within
    // the parent. Green surrounds it, so a green pixel in the element means the copy was taken
    // from a wrong offset.
    const COLORREF green = RGB(0, 128, 0), red = RGB(220, 0, 0);
    struct Case {
        int parentX, parentY;
    } cases[] = {{0, 0}, {200, 150}, {150, 0}};
    StatusTextUnInit();
    for (const Case &c : cases) {
        SCOPED_TRACE("parent at " + std::to_string(c.parentX) + "," + std::to_string(c.parentY));
        HWND parent = make_owner(c.parentX, c.parentY, 400, 300, green, RECT{40, 40, 240, 100}, red);
        // The element is placed in screen coordinates: with the parent at (200, 150) it stands at
        // (240, 190), while the pixels behind it lie at (40, 40) in the parent.
        ASSERT_EQ(StatusTextInit(parent, c.parentX + 40, c.parentY + 40, width, height), 1);
        window = find_status_text();
        StatusTextSetFontHeight(-16);
        StatusTextFontColor(yellow);
        StatusTextSetStyle(STS_TRANSPARENT | STS_SUNKEN | STS_SHADOW);
        StatusTextShow(TRUE);
        // Lets the parent paint first, because the text change below copies whatever the parent
        // shows at that moment.
        pump_for(30);
        StatusTextSetText("IIII");
        EXPECT_EQ(window_pixel(window, width - 1, height - 1), red) << "no border";
        // Row 55 lies below the top-aligned text and above the border's row, so here only a
        // background fill could hide the red.
        EXPECT_EQ(window_pixel(window, width / 2, height - 5), red) << "no fill";
        EXPECT_GT(count_colour(window, grey), 0) << "shadow";
        EXPECT_GT(count_colour(window, yellow), 0) << "text";
        EXPECT_EQ(count_colour(window, green), 0) << "pixels from the wrong place";
        StatusTextUnInit();
        // Out of the way; hiding the active window would wait for the display.
        SetWindowPos(parent, nullptr, -2000, -2000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TEST_F(StatusText, PlatformRepaintKeepsTextAndBackground)
{
    StatusTextSetText("MMMM");
    int ink = count_colour(window, yellow);
    // InvalidateRect only marks the area; the paint message arrives while messages are pumped. The
    // equal pixel count then shows that the window redraws from its own stored text.
    InvalidateRect(window, nullptr, TRUE);
    pump_for(50);
    EXPECT_EQ(count_colour(window, yellow), ink);
    EXPECT_EQ(window_pixel(window, width - 2, height - 2), blue);
}

TEST_F(StatusText, MoveAndResize)
{
    expect_move_keeps_size_and_resize_keeps_place(window, StatusTextMove, StatusTextResize);
}

// A second Init removes the text that stands, as UnInit would, and makes a
// new one, hidden, with every setting afresh.
TEST_F(StatusText, SecondInitReplacesTheText)
{
    StatusTextSetText("first");
    ASSERT_EQ(StatusTextInit(test_owner(), 0, 0, 50, 20), 1);
    EXPECT_FALSE(IsWindow(window)) << "the first text still stands";
    HWND second = find_status_text();
    ASSERT_TRUE(second);
    EXPECT_FALSE(FindWindowExA(nullptr, second, "STATIC", PELWICK_STATUSTEXT_TITLE)) << "two texts";
    EXPECT_FALSE(IsWindowVisible(second));
    StatusTextUnInit();
    EXPECT_FALSE(find_status_text());
}

// Texts are cut to 255 bytes; NULL is refused by the call and the message.
TEST_F(StatusText, TextIsBoundedAndNullRefused)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::string drawn;
    recorder.before("DrawTextA", [&](const UINT_PTR *args) { drawn = (const char *)args[1]; });
    StatusTextSetText(std::string(255, 'a').c_str());
    EXPECT_EQ(drawn, std::string(255, 'a'));
    StatusTextSetText((std::string(300, 'b') + "tail").c_str());
    EXPECT_EQ(drawn, std::string(255, 'b'));
    StatusTextSetText("kept");
    EXPECT_EQ(StatusTextSetText(nullptr), 0);
    // Sent straight to the window and not through StatusTextSetText, so the window procedure has
    // to refuse the null itself.
    SendMessageA(window, WM_STATUSTEXT_SETTEXT, 0, 0);
    // A refused text need not draw. Without this repaint, drawn would still hold the earlier
    // "kept" and prove nothing about the stored text.
    StatusTextRepaint();
    EXPECT_EQ(drawn, "kept");
    SendMessageA(window, WM_STATUSTEXT_SETTEXT, 0, (LPARAM) "by message");
    EXPECT_EQ(drawn, "by message");
}

// In see-through mode a visible window goes away while the text changes,
// for 50 ms, holding the caller's thread, and comes back; a hidden one stays
// hidden, and the caller's thread goes on at once, as it does for an opaque
// text, which never goes away.
TEST_F(StatusText, SeeThroughTextChange)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::atomic<int> pauses{0};
    recorder.before("Sleep", [&](const UINT_PTR *) { pauses++; });
    StatusTextSetStyle(STS_TRANSPARENT);
    {
        VisibilityWatch watch(window);
        DWORD start = GetTickCount();
        StatusTextSetText("visible");
        DWORD elapsed = GetTickCount() - start;
        watch.stop();
        EXPECT_TRUE(watch.sawHidden) << "the window never went away";
        EXPECT_GE(elapsed, 45u);
        EXPECT_TRUE(IsWindowVisible(window));
    }
    StatusTextShow(FALSE);
    pauses = 0;
    {
        VisibilityWatch watch(window);
        StatusTextSetText("hidden");
        watch.stop();
        EXPECT_FALSE(watch.sawShown) << "a hidden window was shown";
        EXPECT_EQ(pauses, 0) << "the caller's thread was held";
        EXPECT_FALSE(IsWindowVisible(window));
    }
    StatusTextSetStyle(0);
    StatusTextShow(TRUE);
    {
        VisibilityWatch watch(window);
        StatusTextSetText("opaque");
        watch.stop();
        EXPECT_FALSE(watch.sawHidden) << "an opaque text went away";
        EXPECT_EQ(pauses, 0) << "the caller's thread was held";
    }
}

// A second see-through text stands over what lies behind it alone: where
// the first, longer one stood, the owner's pixels show again.
TEST_F(StatusText, ASecondSeeThroughTextShowsNoneOfTheFirst)
{
    const COLORREF ownerColor = RGB(0, 128, 0); // the test owner's
    StatusTextSetStyle(STS_TRANSPARENT);
    StatusTextSetText("MMMMMMMMMMMM");
    ASSERT_GT(ink_box(window, ownerColor).right, width / 2) << "the first text";
    StatusTextSetText("i");
    RECT box = ink_box(window, ownerColor);
    EXPECT_LT(box.right, 20) << "the first text stands beside the second";
    EXPECT_GT(count_colour(window, yellow), 0) << "the second text";
}

TEST_F(StatusText, EveryDrawingObjectReleasedInEveryStyle)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    ObjectLedger ledger(recorder);
    const DWORD styles[] = {0,
                            STS_BLACKFRAME,
                            STS_WHITEFRAME,
                            STS_SUNKEN,
                            STS_RAISED,
                            STS_SHADOW | STS_BOLD | STS_ITALIC,
                            STS_CENTER | STS_VCENTER,
                            STS_MULTILINE,
                            STS_TRANSPARENT | STS_SHADOW | STS_SUNKEN};
    for (DWORD style : styles) {
        StatusTextSetStyle(style);
        // The window is visible, so in the see-through style each text waits 50 ms and these 100
        // passes take about five seconds.
        for (int pass = 0; pass < 100; pass++)
            StatusTextSetText(pass % 2 ? "one" : "two\nlines");
    }
    // Nine styles by 100 texts make 900 paints, and the nine style changes paint too, so one font
    // for each paint already passes 900. This keeps the balance below from holding merely because
    // nothing was recorded.
    EXPECT_GT(ledger.made, 900);
    ledger.expect_all_released();
}

// What each style's pass draws with: the text's format, built from the
// style bits and never word-wrapping or clipping to the window; the text
// drawn twice under a shadow, in the shadow's grey first; the parent's
// pixels copied through a paint context in see-through mode alone, which
// makes no fill and no border, opaque or not.
TEST_F(StatusText, EachStyleDrawsWithItsFormatAndObjects)
{
    struct Case {
        const char *name;
        DWORD style;
        UINT format;
        bool seeThrough, shadow;
        int pens;
    } cases[] = {
        {"plain", 0, DT_NOCLIP | DT_SINGLELINE, false, false, 0},
        {"see-through, shadow, sunken", STS_TRANSPARENT | STS_SHADOW | STS_SUNKEN, DT_NOCLIP | DT_SINGLELINE,
         true, true, 0},
        {"multi-line, centred, raised", STS_MULTILINE | STS_CENTER | STS_VCENTER | STS_RAISED,
         DT_NOCLIP | DT_CENTER | DT_VCENTER, false, false, 2},
        {"centred vertically, black frame, shadow", STS_VCENTER | STS_BLACKFRAME | STS_SHADOW,
         DT_NOCLIP | DT_SINGLELINE | DT_VCENTER, false, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StatusTextSetStyle(c.style);
        ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
        std::vector<UINT> formats;
        std::vector<COLORREF> colours;
        recorder.before("DrawTextA", [&](const UINT_PTR *args) { formats.push_back((UINT)args[4]); });
        recorder.before("SetTextColor", [&](const UINT_PTR *args) { colours.push_back((COLORREF)args[1]); });
        for (const char *name : {"BeginPaint", "BitBlt", "CreateSolidBrush", "CreatePen"})
            recorder.record(name);
        StatusTextRepaint();
        EXPECT_EQ(formats, std::vector<UINT>(c.shadow ? 2 : 1, c.format));
        std::vector<COLORREF> expectedColours;
        if (c.shadow)
            expectedColours.push_back(grey);
        expectedColours.push_back(yellow);
        EXPECT_EQ(colours, expectedColours);
        EXPECT_EQ(recorder.count("BeginPaint"), c.seeThrough ? 1 : 0);
        EXPECT_EQ(recorder.count("BitBlt"), c.seeThrough ? 1 : 0);
        EXPECT_EQ(recorder.count("CreateSolidBrush"), c.seeThrough ? 0 : 1) << "the fill";
        EXPECT_EQ(recorder.count("CreatePen"), c.pens) << "the border";
    }
}

} // namespace
