// Every entry and message that takes an address, given one above 4 GB: in
// the 64-bit DLL an address cut to 32 bits would name another place or
// none, which the heap and the stack (below 4 GB here) would hide.  Texts
// are drawn, pictures shown and the query's answers written where they
// were given.  (The 32-bit DLL takes the same calls with addresses where
// the system puts them.)
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

const COLORREF black = RGB(0, 0, 0);
const COLORREF tileColor = RGB(30, 160, 90);

// The hooks keep the text of the latest DrawText call the DLL made. Both store it as a wide
// string, so one comparison serves the ANSI and the wide entries.
class HighAddresses : public testing::Test {
  protected:
    void SetUp() override
    {
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        // args[1] is DrawText's second parameter, the string. It is copied during the call,
        // because the pointer need not stay good after it.
        recorder->before("DrawTextA", [this](const UINT_PTR *args) { drawn = widen((const char *)args[1]); });
        recorder->before("DrawTextW", [this](const UINT_PTR *args) { drawn = (const wchar_t *)args[1]; });
    }
    // The hooks write to drawn through this. As drawn is declared after recorder, it would be
    // destroyed first if the recorder were left to the destructor.
    void TearDown() override { recorder.reset(); }

    std::unique_ptr<ImportRecorder> recorder;
    std::wstring drawn;
};

TEST_F(HighAddresses, TextsByCallAndByMessage)
{
    ASSERT_EQ(StatusTextInit(test_owner(), 100, 100, 300, 24), 1);
    StatusTextSetFontHeight(-14);
    StatusTextShow(TRUE);
    HWND window = find_status_text();
    struct Case {
        const char *how;
        std::function<void()> set;
        std::wstring expected;
    } cases[] = {
        {"StatusTextSetText", [] { StatusTextSetText(above_4gb(std::string("by call, ANSI"))); },
         L"by call, ANSI"},
        {"StatusTextSetTextW", [] { StatusTextSetTextW(above_4gb(std::wstring(L"by call, wide"))); },
         L"by call, wide"},
        {"WM_STATUSTEXT_SETTEXT",
         [window] {
             SendMessageA(window, WM_STATUSTEXT_SETTEXT, 0,
                          (LPARAM)above_4gb(std::string("by message, ANSI")));
         },
         L"by message, ANSI"},
        {"WM_STATUSTEXT_SETTEXTW",
         [window] {
             SendMessageA(window, WM_STATUSTEXT_SETTEXTW, 0,
                          (LPARAM)above_4gb(std::wstring(L"by message, wide")));
         },
         L"by message, wide"},
        {"a literal", [] { StatusTextSetText("from the program's image"); }, L"from the program's image"},
    };
#ifdef _WIN64
    ASSERT_GT((UINT_PTR) "a literal", (UINT_PTR)0xFFFFFFFF) << "the program's image lies below 4 GB";
#endif
    for (const Case &c : cases) {
        c.set();
        drawn.clear();
        StatusTextRepaint();
        EXPECT_EQ(drawn, c.expected) << c.how;
    }
    StatusTextUnInit();
}

TEST_F(HighAddresses, PicturePathsByCallAndByMessage)
{
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    HWND window = find_billboard();
    // Each way gets a picture of its own size, which the window takes.
    struct Case {
        const char *how;
        // Different in each case, so a path that did not arrive shows: if the second failed, the
        // window would still be 31 wide where 32 is expected.
        int width;
        std::function<void(const std::string &)> set;
    } cases[] = {
        {"BBDisplaySetFile", 31, [](const std::string &path) { BBDisplaySetFile(above_4gb(path)); }},
        {"BBDisplaySetFileW", 32, [](const std::string &path) { BBDisplaySetFileW(above_4gb(widen(path))); }},
        {"WM_BBDISPLAY_SETFILE", 33,
         [window](const std::string &path) {
             SendMessageA(window, WM_BBDISPLAY_SETFILE, 0, (LPARAM)above_4gb(path));
         }},
        {"WM_BBDISPLAY_SETFILEW", 34,
         [window](const std::string &path) {
             SendMessageA(window, WM_BBDISPLAY_SETFILEW, 0, (LPARAM)above_4gb(widen(path)));
         }},
    };
    for (const Case &c : cases) {
        std::string path = temp_path("high-" + std::to_string(c.width) + ".bmp");
        write_bitmap(path, c.width, 17, 24, [](int, int) { return tileColor; });
        c.set(path);
        // Read with no messages pumped in between, so the window must have its new size by the
        // time the call or SendMessageA returns.
        RECT shown;
        GetWindowRect(window, &shown);
        EXPECT_EQ(shown.right - shown.left, c.width) << c.how;
        EXPECT_EQ(shown.bottom - shown.top, 17) << c.how;
        DeleteFileA(path.c_str());
    }
    BBDisplayUnInit();
}

TEST_F(HighAddresses, BarTiles)
{
    std::string path = temp_path("high-tile.bmp");
    write_bitmap(path, 8, 8, 24, [](int, int) { return tileColor; });
    struct Case {
        const char *how;
        int position; // 100: the bar covers the row, 0: the background does
        std::function<void()> set;
    } cases[] = {
        {"ProgressBarSetBarImage", 100, [&] { ProgressBarSetBarImage(above_4gb(path)); }},
        {"ProgressBarSetBarImageW", 100, [&] { ProgressBarSetBarImageW(above_4gb(widen(path))); }},
        {"ProgressBarSetBkgdImage", 0, [&] { ProgressBarSetBkgdImage(above_4gb(path)); }},
        {"ProgressBarSetBkgdImageW", 0, [&] { ProgressBarSetBkgdImageW(above_4gb(widen(path))); }},
    };
    for (const Case &c : cases) {
        // A new bar for each case, so a tile set by the case before cannot stand in for this one.
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 200, 102, 20), 1);
        // The checked pixel lies at the middle of the bar, where the digits could cover the tile.
        ProgressBarShowPercentText(FALSE);
        // Bar and background are both black, so the tile's colour at the checked pixel can come
        // only from the picture.
        ProgressBarSetBarColor(black);
        ProgressBarSetBkgdColor(black);
        ProgressBarShow(TRUE);
        ProgressBarSetPosition(c.position);
        c.set();
        pump_for(30);
        EXPECT_EQ(window_pixel(find_progress_bar(), 50, 10), tileColor) << c.how;
        ProgressBarUnInit();
    }
    DeleteFileA(path.c_str());
}

TEST_F(HighAddresses, PictureQueryWritesWhereItWasGiven)
{
    std::string path = temp_path("high-query.bmp");
    write_bitmap(path, 23, 19, 24, [](int, int) { return tileColor; });
    // No picture has these values, so an answer that was never written fails its check, the
    // depth's "greater than 0" included.
    const int unset[3] = {-1, -1, -1};
    for (bool wide : {false, true}) {
        // Copied afresh in each round, so the wide query cannot pass on the numbers the ANSI one
        // left.
        int *answers = (int *)above_4gb(unset, sizeof unset);
        ASSERT_TRUE(answers);
        BYTE result = wide ? GetBitmapInfoW(above_4gb(widen(path)), &answers[0], &answers[1], &answers[2])
                           : GetBitmapInfo(above_4gb(path), &answers[0], &answers[1], &answers[2]);
        EXPECT_EQ(result, 1) << (wide ? "GetBitmapInfoW" : "GetBitmapInfo");
        EXPECT_EQ(answers[0], 23);
        EXPECT_EQ(answers[1], 19);
        EXPECT_GT(answers[2], 0);
    }
    DeleteFileA(path.c_str());
}

} // namespace
