// The percentage text at the system DPI the wrapper sets for this program
// (PELWICK_EXPECT_DPI): at 96 the font mapper's default height;
// at any other, that default scaled by the DPI over 96, in the same weight,
// character set and pitch, and as much taller on the screen.  (Wine reads
// the DPI when a program starts and never stretches its windows; the
// default height of a zeroed LOGFONT stays the same at every DPI.)
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int expected_dpi()
{
    const char *dpi = getenv("PELWICK_EXPECT_DPI");
    return dpi ? atoi(dpi) : 0;
}

// The percentage's font at 96 DPI: the font mapper's default height.
HFONT default_font()
{
    LOGFONTA logfont = {};
    logfont.lfWeight = FW_SEMIBOLD;
    logfont.lfCharSet = DEFAULT_CHARSET;
    logfont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return CreateFontIndirectA(&logfont);
}

// The cell height the font mapper gives that default here.
int default_height()
{
    HDC screen = GetDC(nullptr);
    HFONT font = default_font();
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

// How many rows inside the one-pixel edge hold ink: neither the white of
// the background nor the black of the frame.
int text_rows(HWND window, int width, int height)
{
    int rows = 0;
    for (int y = 1; y < height - 1; y++) {
        bool ink = false;
        for (COLORREF color : window_row(window, y, 1, width - 1))
            ink |= color != RGB(255, 255, 255) && color != RGB(0, 0, 0);
        rows += ink;
    }
    return rows;
}

TEST(Dpi, ThePercentageIsScaledByTheSystemDpi)
{
    int dpi = expected_dpi();
    ASSERT_GT(dpi, 0) << "run by the suite at a set DPI";
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), dpi);
    ReleaseDC(nullptr, screen);

    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::vector<LOGFONTA> fonts;
    recorder.before("CreateFontIndirectA",
                    [&](const UINT_PTR *args) { fonts.push_back(*(const LOGFONTA *)args[0]); });
    ObjectLedger ledger(recorder);
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 302, 40), 1);
    ProgressBarSetBarColor(RGB(0, 0, 160));
    ProgressBarSetBkgdColor(RGB(255, 255, 255));
    ProgressBarShow(TRUE);
    fonts.clear();
    ProgressBarSetPosition(0);
    ProgressBarSetPosition(1);
    ASSERT_EQ(fonts.size(), 2u) << "one font a pass, the default measured once before";
    for (const LOGFONTA &font : fonts) {
        EXPECT_EQ(font.lfHeight, dpi == 96 ? 0 : MulDiv(default_height(), dpi, 96));
        EXPECT_EQ(font.lfWeight, FW_SEMIBOLD);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    }

    // On the screen: the text over the background, in the bar colour, as
    // much taller as the DPI is over 96 (within a pixel or two of rounding).
    ProgressBarSetPosition(0);
    pump_for(30);
    int rows = text_rows(find_progress_bar(), 302, 40);
    ProgressBarUnInit();
    ledger.expect_all_released();

    HWND reference = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 200, 302, 40, test_owner(),
                                     nullptr, nullptr, nullptr);
    pump_for(30);
    HDC dc = GetWindowDC(reference);
    RECT client = {0, 0, 302, 40};
    FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
    HFONT font = default_font();
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 160));
    DrawTextA(dc, "0%", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, previous);
    DeleteObject(font);
    ReleaseDC(reference, dc);
    int defaultRows = text_rows(reference, 302, 40);
    DestroyWindow(reference);
    ASSERT_GT(defaultRows, 5);
    EXPECT_NEAR(rows, defaultRows * dpi / 96, 2)
        << "the text stands " << rows << " rows tall, the default " << defaultRows;
}

} // namespace
