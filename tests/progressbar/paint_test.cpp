// What the progress bar draws, read from the pixels of the shown window,
// and how it treats the platform's paint requests and its drawing objects.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <float.h>

#include <memory>

namespace {

const COLORREF black = RGB(0, 0, 0);
const COLORREF barColor = RGB(200, 0, 0);
const COLORREF backgroundColor = RGB(0, 0, 200);
const COLORREF white = RGB(255, 255, 255);

class Paint : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, width, height), 1);
        bar = find_progress_bar();
        ProgressBarSetBarColor(barColor);
        ProgressBarSetBkgdColor(backgroundColor);
        ProgressBarShowPercentText(FALSE);
        ProgressBarShow(TRUE);
        pump_for(20);
    }
    void TearDown() override { ProgressBarUnInit(); }

    int count_in(int fromX, int toX, COLORREF color)
    {
        int count = 0;
        for (int y = 1; y < height - 1; y++)
            for (COLORREF pixel : window_row(bar, y, fromX, toX))
                count += pixel == color;
        return count;
    }

    void expect_frame(bool rightColumn = true)
    {
        for (int x = 0; x < width; x++) {
            EXPECT_EQ(window_pixel(bar, x, 0), black) << "top row at " << x;
            EXPECT_EQ(window_pixel(bar, x, height - 1), black) << "bottom row at " << x;
        }
        for (int y = 0; y < height; y++) {
            EXPECT_EQ(window_pixel(bar, 0, y), black) << "left column at " << y;
            if (rightColumn) {
                EXPECT_EQ(window_pixel(bar, width - 1, y), black) << "right column at " << y;
            }
        }
    }

    const int width = 102, height = 30;
    HWND bar = nullptr;
};

TEST_F(Paint, FrameBarAndBackground)
{
    ProgressBarSetPosition(40);
    expect_frame();
    std::vector<COLORREF> row = window_row(bar, height / 2, 1, width - 1);
    EXPECT_EQ(run_length(row, barColor), 40);
    EXPECT_EQ(std::count(row.begin(), row.end(), backgroundColor), 60);
}

// The length is position * 0.01 * inner width in double precision, also
// when the caller's thread runs its x87 unit at 64-bit precision, which it
// gets back after.
TEST_F(Paint, BarLengthInDoublePrecisionWhateverTheCallersPrecision)
{
    struct Case {
        int position, innerWidth, length;
    } cases[] = {{29, 100, 28}, {58, 100, 57}, {50, 200, 100}, {1, 100, 1}, {100, 100, 100}};
    unsigned int previous = _controlfp(0, 0);
    for (unsigned int precision : {(unsigned)_PC_53, (unsigned)_PC_64}) {
        for (const Case &c : cases) {
            ProgressBarResize(c.innerWidth + 2, height);
            _controlfp(precision, _MCW_PC);
            ProgressBarSetPosition(c.position);
            unsigned int after = _controlfp(0, 0) & _MCW_PC;
            _controlfp(previous, _MCW_PC);
            // The 64-bit build leaves the unit alone, which reads no
            // precision of its own there.
            if (sizeof(void *) == 4) {
                EXPECT_EQ(after, precision) << "the caller's precision was not given back";
            }
            EXPECT_EQ(shown_bar_length(bar, barColor), c.length)
                << c.position << "% of " << c.innerWidth << " at precision " << precision;
        }
    }
}

TEST_F(Paint, TextInBothColours)
{
    ProgressBarResize(202, height);
    ProgressBarShowPercentText(TRUE);
    ProgressBarSetPosition(50);
    EXPECT_GT(count_in(1, 101, backgroundColor), 0) << "no text over the bar";
    EXPECT_GT(count_in(101, 201, barColor), 0) << "no text over the background";
    EXPECT_EQ(window_pixel(bar, 201, height / 2), black) << "frame over the background";
}

TEST_F(Paint, PositionsOutsideTheRange)
{
    ProgressBarSetPosition(-20);
    EXPECT_EQ(window_pixel(bar, 1, height / 2), backgroundColor);
    expect_frame();

    ProgressBarSetPosition(150);
    EXPECT_EQ(window_pixel(bar, width - 2, height / 2), barColor);
    expect_frame();

    // With the text, nothing of the outline is drawn over an empty
    // background: the right column shows the bar between black ends.
    ProgressBarShowPercentText(TRUE);
    ProgressBarSetPosition(150);
    EXPECT_EQ(window_pixel(bar, width - 1, height / 2), barColor);
    EXPECT_EQ(window_pixel(bar, width - 1, 0), black);
    EXPECT_EQ(window_pixel(bar, width - 1, height - 1), black);
    EXPECT_EQ(window_pixel(bar, 0, height / 2), black);

    ProgressBarSetPosition(-20);
    EXPECT_GT(count_in(1, width - 1, barColor), 0) << "text over the background";
    expect_frame();
}

// Images are stretched to the window's height and tiled from the window's
// left edge, the background's too, not from the end of the bar.
TEST_F(Paint, TiledImages)
{
    const COLORREF stripes[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    std::string barImage = temp_path("bar.bmp"), backgroundImage = temp_path("background.bmp");
    write_bitmap(barImage, 3, 10, 24, [&](int x, int) { return stripes[x % 3]; });
    write_bitmap(backgroundImage, 5, 10, 24,
                 [](int x, int y) { return y < 5 ? RGB(x * 50, 255, 255) : RGB(x * 50, 100, 100); });
    ProgressBarSetPosition(40);
    ProgressBarSetBarImage(barImage.c_str());
    ProgressBarSetBkgdImage(backgroundImage.c_str());
    for (int x = 1; x <= 40; x++)
        EXPECT_EQ(window_pixel(bar, x, height / 2), stripes[x % 3]) << "bar at " << x;
    for (int x = 41; x < width - 1; x++) {
        EXPECT_EQ(window_pixel(bar, x, 3), RGB((x % 5) * 50, 255, 255)) << "background top at " << x;
        EXPECT_EQ(window_pixel(bar, x, height - 3), RGB((x % 5) * 50, 100, 100))
            << "background bottom at " << x;
    }
    expect_frame();
    DeleteFileA(barImage.c_str());
    DeleteFileA(backgroundImage.c_str());
}

// An image that cannot be loaded leaves its area black; the rest is drawn.
TEST_F(Paint, UnreadableImage)
{
    ProgressBarSetPosition(40);
    ProgressBarShowPercentText(TRUE);
    ProgressBarSetBarImage("C:\\no\\such\\image.bmp");
    EXPECT_EQ(window_pixel(bar, 5, 3), black);
    EXPECT_EQ(window_pixel(bar, 80, 3), backgroundColor);
    EXPECT_GT(count_in(41, width - 1, barColor), 0) << "text over the background";
    expect_frame();
}

TEST_F(Paint, EmptyPathKeepsTheImage)
{
    std::string image = temp_path("green.bmp");
    write_bitmap(image, 2, 2, 24, [](int, int) { return RGB(0, 255, 0); });
    ProgressBarSetPosition(40);
    ProgressBarSetBarImage(image.c_str());
    EXPECT_EQ(ProgressBarSetBarImage(""), 0);
    EXPECT_EQ(ProgressBarSetBarImage(nullptr), 0);
    ProgressBarRepaint();
    EXPECT_EQ(window_pixel(bar, 5, 5), RGB(0, 255, 0));
    DeleteFileA(image.c_str());
}

// A path is kept to its 519 bytes: one that long whole, a longer one cut
// there, neither shorter nor written past the field (the field that
// follows, the background image, stays as it was).  The file the painting
// opens is the path as kept.
TEST_F(Paint, LongPathIsCutAtItsBound)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::string opened;
    recorder.before("CreateFileA", [&](const UINT_PTR *args) { opened = (const char *)args[0]; });
    ProgressBarSetPosition(40);
    for (size_t length : {519u, 520u, 4096u}) {
        SCOPED_TRACE(length);
        std::string path = "C:\\" + std::string(length - 3, 'x');
        opened.clear();
        ProgressBarSetBarImage(path.c_str());
        EXPECT_EQ(opened, path.substr(0, 519));
        EXPECT_EQ(window_pixel(bar, 80, 3), backgroundColor);
        EXPECT_EQ(window_pixel(bar, 5, 3), black);
    }
}

// The percentage text's font: semibold, the default face and size.
TEST_F(Paint, PercentTextFont)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::vector<LOGFONTA> fonts;
    recorder.before("CreateFontIndirectA",
                    [&](const UINT_PTR *args) { fonts.push_back(*(LOGFONTA *)args[0]); });
    ProgressBarShowPercentText(TRUE);
    ProgressBarRepaint();
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].lfWeight, 600);
    EXPECT_EQ(fonts[0].lfHeight, 0);
    EXPECT_EQ(fonts[0].lfItalic, 0);
    EXPECT_EQ(fonts[0].lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(fonts[0].lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_STREQ(fonts[0].lfFaceName, "");
}

// The plain setters store and paint nothing: what they set shows at the
// next pass.
TEST_F(Paint, PlainSettersOnlyStore)
{
    ProgressBarSetPosition(40);
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    for (const char *name : {"SendMessageA", "GetWindowDC", "InvalidateRect", "UpdateWindow"})
        recorder.record(name);
    ProgressBarSetBarColor(RGB(0, 160, 0));
    ProgressBarSetBkgdColor(RGB(160, 160, 0));
    ProgressBarShowPercentText(TRUE);
    ProgressBarSetRange(0, 200);
    ProgressBarSetNumOfSteps(7);
    ProgressBarSetInterval(10);
    pump_for(20);
    EXPECT_EQ(join(recorder.names()), "");
    EXPECT_EQ(window_pixel(bar, 5, 3), barColor);
    EXPECT_EQ(window_pixel(bar, 80, 3), backgroundColor);
    ProgressBarRepaint();
    EXPECT_EQ(window_pixel(bar, 5, 3), RGB(0, 160, 0));
    EXPECT_EQ(window_pixel(bar, 80, 3), RGB(160, 160, 0));
}

// The platform's own paint requests leave the pass's pixels, not the static
// control's white rectangle.
TEST_F(Paint, PlatformRepaintKeepsTheBar)
{
    ProgressBarSetPosition(40);
    InvalidateRect(bar, nullptr, TRUE);
    pump_for(50);
    EXPECT_EQ(window_pixel(bar, 20, height / 2), barColor);
    EXPECT_EQ(window_pixel(bar, 80, height / 2), backgroundColor);
    ShowWindow(bar, SW_HIDE);
    ShowWindow(bar, SW_SHOWNA);
    pump_for(50);
    EXPECT_EQ(window_pixel(bar, 20, height / 2), barColor);
    EXPECT_EQ(window_pixel(bar, 80, height / 2), backgroundColor);
}

// Over many passes in every mode, everything made is deleted, nothing
// while selected, and every context goes back holding what it held.
TEST_F(Paint, EveryDrawingObjectReleased)
{
    std::string image = temp_path("tile.bmp");
    write_bitmap(image, 4, 4, 24, [](int x, int y) { return RGB(x * 60, y * 60, 0); });
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    ObjectLedger ledger(recorder);
    struct Mode {
        bool text;
        const char *barImage;
        const char *backgroundImage;
    } modes[] = {
        {false, "", ""}, {true, "", ""}, {true, image.c_str(), image.c_str()}, {false, "nope.bmp", ""}};
    for (const Mode &mode : modes) {
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, width, height), 1);
        ProgressBarShow(TRUE);
        ProgressBarShowPercentText(mode.text);
        ProgressBarSetBarImage(mode.barImage);
        ProgressBarSetBkgdImage(mode.backgroundImage);
        for (int pass = 0; pass < 250; pass++)
            ProgressBarSetPosition(pass % 120 - 10);
        InvalidateRect(find_progress_bar(), nullptr, TRUE);
        pump_for(20);
        ProgressBarUnInit();
    }
    EXPECT_GT(ledger.made, 1000);
    ledger.expect_all_released();
    DeleteFileA(image.c_str());
}

// A pass draws with the tile it keeps: the file is read once however many
// passes draw it, and read again, once, when it is replaced on disk, each
// time stretched to the window's height; the bitmap kept before is then
// released.
TEST_F(Paint, TileReadOnceAndAgainOnceReplaced)
{
    std::string image = temp_path("read-once.bmp");
    const COLORREF first = RGB(1, 2, 3), second = RGB(4, 5, 6);
    write_bitmap(image, 4, 4, 24, [&](int, int) { return first; });
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.record("LoadImageA");
    std::vector<std::pair<int, HBITMAP>> loads; // the height asked for, and the bitmap made
    recorder.after("LoadImageA", [&](const UINT_PTR *args, UINT_PTR result) {
        loads.push_back({(int)args[4], (HBITMAP)result});
    });
    ProgressBarSetPosition(50);
    ProgressBarSetBarImage(image.c_str());
    for (int pass = 0; pass < 5; pass++)
        ProgressBarSetPosition(50 + pass);
    ASSERT_EQ(loads.size(), 1u) << "the tile was read at more than one pass";
    EXPECT_EQ(loads[0].first, 30) << "not stretched to the window's height";
    EXPECT_EQ(window_pixel(bar, 10, 10), first);
    write_bitmap(image, 5, 4, 24, [&](int, int) { return second; });
    for (int pass = 0; pass < 3; pass++)
        ProgressBarSetPosition(50 + pass);
    ASSERT_EQ(loads.size(), 2u) << "the replaced tile was not read again once";
    EXPECT_EQ(loads[1].first, 30);
    EXPECT_EQ(window_pixel(bar, 10, 10), second);
    EXPECT_FALSE(is_gdi_object(loads[0].second)) << "the tile kept before was not released";
    EXPECT_TRUE(is_gdi_object(loads[1].second)) << "the tile kept now was released";
    DeleteFileA(image.c_str());
}

} // namespace
