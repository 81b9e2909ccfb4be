// While the person at the machine has high contrast on, the bar and the
// status text paint in the system's colours, whatever the caller set, and
// the caller's colours come back when it goes off.  Each shown element
// repaints itself when the system announces the change, as Windows does,
// to every top-level window; and a colour change never leaves an element
// blank.
//
// Wine cannot switch high contrast on: the import-table recorder answers
// the DLL's SPI_GETHIGHCONTRAST, in either character set.  The scheme's
// colours are set for real with SetSysColors, all different from each
// other and from the caller's, and no blend of two of them (the text's
// smoothed edges) is one of the caller's.
#include "announce.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

const int schemeElements[] = {COLOR_WINDOW,        COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                              COLOR_HIGHLIGHTTEXT, COLOR_BTNSHADOW,  COLOR_BTNHIGHLIGHT};
const COLORREF schemeColors[] = {RGB(0, 0, 96),   RGB(255, 255, 0), RGB(0, 255, 255),
                                 RGB(64, 0, 128), RGB(0, 200, 0),   RGB(255, 0, 255)};
const COLORREF window = schemeColors[0], windowText = schemeColors[1], highlight = schemeColors[2],
               highlightText = schemeColors[3], buttonShadow = schemeColors[4],
               buttonHighlight = schemeColors[5];

// The caller's: none of them in the scheme.
const COLORREF barColor = RGB(200, 30, 90), bkgdColor = RGB(30, 90, 200), barTile = RGB(170, 110, 0),
               bkgdTile = RGB(0, 110, 170), fontColor = RGB(120, 60, 10), textBackground = RGB(250, 200, 150),
               ownerColor = RGB(90, 150, 40), shadowGrey = RGB(128, 128, 128);

bool highContrast;

bool answer_contrast(const UINT_PTR *args, UINT_PTR &result)
{
    return answer_high_contrast(highContrast, args, result);
}

void switch_contrast(bool on, Announcement announcement = ANNOUNCE_BOTH)
{
    highContrast = on;
    announce_contrast_change(announcement);
    pump_for(20);
}

// Off, on, off and on again: told by both messages, by the setting's alone
// and by the colours' alone.
const struct {
    bool on;
    Announcement told;
} switches[] = {{false, ANNOUNCE_BOTH},   {true, ANNOUNCE_SETTING},  {false, ANNOUNCE_COLOURS},
                {true, ANNOUNCE_COLOURS}, {false, ANNOUNCE_SETTING}, {true, ANNOUNCE_BOTH}};

std::string tile_file(COLORREF color)
{
    std::string path = temp_path(color == barTile ? "contrast-bar.bmp" : "contrast-background.bmp");
    write_bitmap(path, 8, 8, 24, [color](int, int) { return color; });
    return path;
}

// Each colour of the window that is one of those named, with its count.
std::map<COLORREF, int> colours_of(HWND element, const std::vector<COLORREF> &named)
{
    std::map<COLORREF, int> found;
    for (COLORREF color : named)
        if (int count = count_colour(element, color))
            found[color] = count;
    return found;
}

class HighContrast : public testing::Test {
  protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; i++)
            saved.push_back(GetSysColor(schemeElements[i]));
        SetSysColors(6, schemeElements, schemeColors);
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        recorder->replace("SystemParametersInfoA", answer_contrast);
        recorder->replace("SystemParametersInfoW", answer_contrast);
        highContrast = false;
        owner = make_owner(0, 0, 640, 480, ownerColor);
    }
    void TearDown() override
    {
        ProgressBarUnInit();
        StatusTextUnInit();
        recorder.reset();
        SetSysColors(6, schemeElements, saved.data());
    }
    std::unique_ptr<ImportRecorder> recorder;
    std::vector<COLORREF> saved;
    HWND owner = nullptr;
};

TEST_F(HighContrast, TheBarPaintsInTheSystemsColoursAndTheCallersAfter)
{
    ASSERT_EQ(ProgressBarInit(owner, 100, 100, 202, 24), 1);
    ProgressBarSetBarColor(barColor);
    ProgressBarSetBkgdColor(bkgdColor);
    ProgressBarSetBarImage(tile_file(barTile).c_str());
    ProgressBarSetBkgdImage(tile_file(bkgdTile).c_str());
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(50);
    HWND bar = find_progress_bar();
    const std::vector<COLORREF> callers = {barColor, bkgdColor, barTile, bkgdTile, RGB(0, 0, 0)};
    const std::vector<COLORREF> scheme(std::begin(schemeColors), std::end(schemeColors));

    for (auto turn : switches) {
        bool on = turn.on;
        SCOPED_TRACE(std::string(on ? "high contrast on" : "high contrast off") + ", told " +
                     std::to_string(turn.told));
        switch_contrast(on, turn.told);
        // As announced, and after a step: the bar's length over its inner
        // width of 200.
        for (std::pair<int, int> shown : {std::pair<int, int>{50, 100}, {51, 102}}) {
            int position = shown.first;
            std::map<COLORREF, int> caller = colours_of(bar, callers), system = colours_of(bar, scheme);
            if (on) {
                EXPECT_TRUE(caller.empty()) << "pixels in the caller's colours, the first " << std::hex
                                            << (caller.empty() ? 0 : caller.begin()->first);
                std::vector<COLORREF> row = window_row(bar, 2, 1, 201);
                EXPECT_EQ(run_length(row, highlight), shown.second);
                EXPECT_EQ(window_pixel(bar, 0, 0), windowText) << "the frame";
                EXPECT_EQ(window_pixel(bar, 199, 2), window) << "the background";
                EXPECT_GT(system[highlightText], 0) << "the percentage over the bar";
                EXPECT_GT(system[windowText], 2 * 202 + 2 * 22)
                    << "the frame and the percentage over the rest";
            } else {
                EXPECT_GT(caller[barTile], 0);
                EXPECT_GT(caller[bkgdTile], 0);
                EXPECT_EQ(window_pixel(bar, 0, 0), RGB(0, 0, 0)) << "the frame";
                EXPECT_EQ(system[highlight], 0);
            }
            ProgressBarSetPosition(position + 1);
            pump_for(10);
        }
        ProgressBarSetPosition(50);
    }
}

// In every state, and with the marquee, high contrast keeps the system's
// colours: no state colour, and the marquee's block in the highlight.
TEST_F(HighContrast, TheBarKeepsTheSystemsColoursInEveryState)
{
    const COLORREF errorColor = RGB(250, 10, 10), pausedColor = RGB(250, 150, 10);
    ASSERT_EQ(ProgressBarInit(owner, 100, 100, 202, 24), 1);
    ProgressBarSetBarColor(barColor);
    ProgressBarSetBkgdColor(bkgdColor);
    ProgressBarSetStateColors(errorColor, pausedColor);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(50);
    HWND bar = find_progress_bar();
    switch_contrast(true);
    const std::vector<COLORREF> callers = {barColor, bkgdColor, errorColor, pausedColor, RGB(0, 0, 0)};
    struct Case {
        const char *name;
        int state;
        bool marquee;
        int filled; // the highlight's length on the row
    } cases[] = {{"error", PBST_ERROR, false, 100},
                 {"paused", PBST_PAUSED, false, 100},
                 {"the marquee", PBST_NORMAL, true, 4},
                 {"the marquee, paused", PBST_PAUSED, true, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBarSetState(c.state);
        ProgressBarSetMarquee(c.marquee, INFINITE);
        std::map<COLORREF, int> caller = colours_of(bar, callers);
        EXPECT_TRUE(caller.empty()) << "pixels in the caller's colours, the first " << std::hex
                                    << (caller.empty() ? 0 : caller.begin()->first);
        EXPECT_EQ(run_length(window_row(bar, 2, 1, 201), highlight), c.filled);
        EXPECT_EQ(window_pixel(bar, 0, 0), windowText) << "the frame";
        ProgressBarSetMarquee(FALSE, 0);
        ProgressBarSetState(PBST_NORMAL);
    }
    switch_contrast(false);
    ProgressBarSetState(PBST_ERROR);
    EXPECT_EQ(run_length(window_row(bar, 2, 1, 201), errorColor), 100) << "the state's colour again";
    ProgressBarSetState(PBST_NORMAL);
    ProgressBarSetStateColors(RGB(196, 43, 28), RGB(157, 93, 0));
}

TEST_F(HighContrast, TheStatusTextPaintsInTheSystemsColoursAndTheCallersAfter)
{
    struct Case {
        const char *name;
        DWORD style;
        COLORREF firstEdge, secondEdge; // in high contrast, at the top left and the bottom right
    } cases[] = {
        {"a shadow and a sunken border", STS_SHADOW | STS_SUNKEN, buttonShadow, buttonHighlight},
        {"raised", STS_RAISED, buttonHighlight, buttonShadow},
        {"a white frame and a shadow", STS_WHITEFRAME | STS_SHADOW, windowText, windowText},
        {"see-through with a shadow", STS_TRANSPARENT | STS_SHADOW, window, window},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(StatusTextInit(owner, 100, 200, 300, 30), 1);
        StatusTextFontColor(fontColor);
        StatusTextSetBkgdColor(textBackground);
        StatusTextSetFontHeight(-18);
        StatusTextSetStyle(c.style | STS_BOLD);
        StatusTextSetText("Copying files...");
        StatusTextShow(TRUE);
        pump_for(20);
        HWND text = find_status_text();
        bool seeThrough = c.style & STS_TRANSPARENT;
        const std::vector<COLORREF> callers = {fontColor, textBackground, ownerColor, shadowGrey};
        for (auto turn : switches) {
            bool on = turn.on;
            SCOPED_TRACE(std::string(on ? "high contrast on" : "high contrast off") + ", told " +
                         std::to_string(turn.told));
            switch_contrast(on, turn.told);
            for (int change = 0; change < 2; change++) { // as announced, and after a new text
                std::map<COLORREF, int> caller = colours_of(text, callers);
                if (on) {
                    EXPECT_TRUE(caller.empty()) << "pixels in the caller's colours, the first " << std::hex
                                                << (caller.empty() ? 0 : caller.begin()->first);
                    EXPECT_GT(count_colour(text, windowText), 20) << "the text";
                    EXPECT_EQ(window_pixel(text, 150, 28), window) << "the background, opaque";
                    EXPECT_EQ(window_pixel(text, 0, 0), c.firstEdge);
                    EXPECT_EQ(window_pixel(text, 299, 29), c.secondEdge);
                } else {
                    EXPECT_GT(caller[fontColor], 20) << "the text";
                    EXPECT_GT(caller[seeThrough ? ownerColor : textBackground], 0) << "behind the text";
                    EXPECT_GT(caller[shadowGrey], 0) << "the shadow";
                }
                StatusTextSetText(change ? "Copying files..." : "Copying more files...");
                pump_for(20);
            }
        }
        StatusTextUnInit();
    }
}

// Any change of the system's colours, high contrast or not: the static
// control underneath would paint the element blank at once.
TEST_F(HighContrast, AColourChangeLeavesNoElementBlank)
{
    ASSERT_EQ(ProgressBarInit(owner, 100, 100, 202, 24), 1);
    ProgressBarSetBarColor(barColor);
    ProgressBarSetBkgdColor(bkgdColor);
    ProgressBarShowPercentText(FALSE);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(50);
    ASSERT_EQ(StatusTextInit(owner, 100, 200, 300, 30), 1);
    StatusTextSetBkgdColor(textBackground);
    StatusTextShow(TRUE);
    std::string picture = tile_file(barTile);
    ASSERT_EQ(BBDisplayInit(owner, 0, 0, 10, 10), 1);
    BBDisplaySetFile(picture.c_str());
    BBDisplayShow(TRUE);
    pump_for(20);
    const int elements[] = {COLOR_WINDOW};
    const COLORREF colours[] = {RGB(10, 20, 30)};
    SetSysColors(1, elements, colours);
    switch_contrast(false);
    EXPECT_EQ(run_length(window_row(find_progress_bar(), 2, 1, 201), barColor), 100);
    EXPECT_EQ(window_pixel(find_status_text(), 150, 15), textBackground);
    EXPECT_EQ(window_pixel(BBDisplayGetCtrlHandle(), 4, 4), barTile) << "the billboard's picture";
    BBDisplayUnInit();
}

} // namespace
