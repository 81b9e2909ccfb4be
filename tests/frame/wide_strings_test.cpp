// The wide twins of the string entries and messages: text drawn as its own
// characters and pictures loaded from folders the code page cannot name on
// the NT family, the ANSI way on the 9x family, the fields' bounds and
// refusals, and ANSI and wide calls taking turns.  Runs with LC_ALL=C.UTF-8,
// so that the code page is 1252 and Wine keeps file names outside it.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const COLORREF black = RGB(0, 0, 0);
const COLORREF white = RGB(255, 255, 255);
const wchar_t russianAndGreek[] = L"Привет, Γειά σου";
const wchar_t folderName[] = L"Картинки 画像 Εικόνα";

std::wstring wide_temp_path(const std::wstring &name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

// A bitmap file at a path the code page cannot name: written under a plain
// name, then moved there.
void write_wide_bitmap(const std::wstring &path, int width, int height,
                       const std::function<COLORREF(int, int)> &pixel)
{
    std::string plain = temp_path("wide-fixture.bmp");
    write_bitmap(plain, width, height, 24, pixel);
    std::wstring plainWide(plain.begin(), plain.end());
    ASSERT_TRUE(MoveFileExW(plainWide.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
}

std::string in_code_page(const std::wstring &text)
{
    char converted[1024] = "";
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, converted, sizeof converted, nullptr, nullptr);
    return converted;
}

// What the library hands the platform: the texts it draws and the paths it
// loads, each with whether it went the wide way.
struct Handed {
    bool wide;
    std::wstring text;
    bool operator==(const Handed &other) const { return wide == other.wide && text == other.text; }
};

std::ostream &operator<<(std::ostream &out, const Handed &handed)
{
    out << (handed.wide ? "wide \"" : "ANSI \"");
    for (wchar_t unit : handed.text)
        out << (unit < 128 ? (char)unit : '#');
    return out << "\" (" << handed.text.size() << " units)";
}

Handed wide(const std::wstring &text)
{
    return {true, text};
}

// An ANSI string as its bytes, each widened on its own.
Handed ansi(const std::string &text)
{
    std::wstring units;
    for (char byte : text)
        units += (wchar_t)(BYTE)byte;
    return {false, units};
}

class WideStrings : public testing::Test {
  protected:
    void SetUp() override
    {
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        recorder->before("DrawTextA",
                         [this](const UINT_PTR *args) { drawn.push_back(ansi((const char *)args[1])); });
        recorder->before("DrawTextW",
                         [this](const UINT_PTR *args) { drawn.push_back(wide((const wchar_t *)args[1])); });
        // A picture's file is opened to be checked, then loaded: the load
        // of the file just opened counts with the opening.
        auto open = [this](const Handed &path) { loaded.push_back(opened = path); };
        auto load = [this](const Handed &path) {
            if (!(path == opened))
                loaded.push_back(path);
            opened = Handed{};
        };
        recorder->before("CreateFileA", [open](const UINT_PTR *args) { open(ansi((const char *)args[0])); });
        recorder->before("LoadImageA", [load](const UINT_PTR *args) { load(ansi((const char *)args[1])); });
        recorder->before("CreateFileW",
                         [open](const UINT_PTR *args) { open(wide((const wchar_t *)args[0])); });
        recorder->before("LoadImageW",
                         [load](const UINT_PTR *args) { load(wide((const wchar_t *)args[1])); });
        recorder->before("CreateFontIndirectA",
                         [this](const UINT_PTR *args) { font = *(const LOGFONTA *)args[0]; });
        ASSERT_EQ(StatusTextInit(test_owner(), 100, 100, width, height), 1);
        StatusTextSetFontHeight(-16);
        StatusTextShow(TRUE);
        pump_for(50);
    }
    void TearDown() override
    {
        StatusTextUnInit();
        recorder.reset();
    }

    // What the status text draws now.
    Handed shown_text()
    {
        drawn.clear();
        StatusTextRepaint();
        return drawn.empty() ? Handed{false, L"(nothing drawn)"} : drawn.back();
    }

    // The platform reports the 9x family from here on.
    void as_9x()
    {
        recorder->replace("GetVersionExA", [](const UINT_PTR *args, UINT_PTR &result) {
            ((OSVERSIONINFOA *)args[0])->dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
            result = TRUE;
            return true;
        });
    }

    const int width = 300, height = 40;
    std::unique_ptr<ImportRecorder> recorder;
    std::vector<Handed> drawn, loaded;
    Handed opened;
    LOGFONTA font = {};
};

// The window's pixels are those of the same text drawn here with the same
// font through DrawTextW, and not those of the code page's question marks.
TEST_F(WideStrings, TextIsDrawnAsItsOwnCharacters)
{
    // The result is the repaint's, as the ANSI twin's.
    EXPECT_EQ(StatusTextSetTextW(russianAndGreek), StatusTextRepaint());
    EXPECT_EQ(shown_text(), wide(russianAndGreek));
    pump_for(50);
    HWND window = find_status_text();

    auto reference = [&](const std::wstring &text) {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        RECT client = {0, 0, width, height};
        HBRUSH background = CreateSolidBrush(white);
        FillRect(memory, &client, background);
        DeleteObject(background);
        HFONT sameFont = CreateFontIndirectA(&font);
        HGDIOBJ oldFont = SelectObject(memory, sameFont);
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, black);
        DrawTextW(memory, text.c_str(), -1, &client, DT_NOCLIP | DT_SINGLELINE);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                pixels.push_back(GetPixel(memory, x, y));
        SelectObject(memory, oldFont);
        DeleteObject(sameFont);
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return pixels;
    };
    std::vector<COLORREF> shown;
    for (int y = 0; y < height; y++) {
        std::vector<COLORREF> row = window_row(window, y, 0, width);
        shown.insert(shown.end(), row.begin(), row.end());
    }
    std::vector<COLORREF> expected = reference(russianAndGreek);
    std::vector<COLORREF> questionMarks = reference(std::wstring(L"??????, ???? ???"));
    ASSERT_NE(expected, questionMarks) << "the reference cannot tell the characters from question marks";
    int differing = 0;
    for (size_t i = 0; i < shown.size(); i++)
        differing += shown[i] != expected[i];
    EXPECT_EQ(differing, 0) << "pixels that differ from the text drawn as its own characters";
    EXPECT_GT(count_colour(window, black), 40);
}

TEST_F(WideStrings, TextOnThe9xFamilyGoesThroughTheCodePage)
{
    as_9x();
    StatusTextSetTextW(L"Café Привет");
    EXPECT_EQ(shown_text(), ansi(in_code_page(L"Café Привет")));
    EXPECT_EQ(shown_text(), ansi("Caf\xE9 ??????"));
}

// Cut at 255 units, never between the halves of a surrogate pair.
TEST_F(WideStrings, TextBounds)
{
    const std::wstring pair = L"\U0001F600";
    struct Case {
        const char *label;
        std::wstring text;
        std::wstring kept;
    } cases[] = {
        {"empty", L"", L""},
        {"the whole field", std::wstring(255, L'x'), std::wstring(255, L'x')},
        {"longer than the field", std::wstring(300, L'y'), std::wstring(255, L'y')},
        {"a pair across the cut", std::wstring(254, L'z') + pair + L"z", std::wstring(254, L'z')},
        {"a pair that ends the field", std::wstring(253, L'w') + pair + L"w", std::wstring(253, L'w') + pair},
        {"a lone high half at the cut", std::wstring(254, L'v') + L"\xD83D",
         std::wstring(254, L'v') + L"\xD83D"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        StatusTextSetTextW(c.text.c_str());
        EXPECT_EQ(shown_text(), wide(c.kept));
    }
}

TEST_F(WideStrings, RefusedTextKeepsTheOld)
{
    StatusTextSetTextW(L"kept");
    for (const wchar_t *text : {(const wchar_t *)nullptr, (const wchar_t *)0x10}) {
        EXPECT_EQ(StatusTextSetTextW(text), 0);
        EXPECT_EQ(shown_text(), wide(L"kept"));
    }
    StatusTextUnInit();
    EXPECT_EQ(StatusTextSetTextW(L"no window"), 0);
}

// Whichever way the text came last is the one shown.
TEST_F(WideStrings, AnsiAndWideTakeTurns)
{
    StatusTextSetText("one");
    EXPECT_EQ(shown_text(), ansi("one"));
    StatusTextSetTextW(L"два");
    EXPECT_EQ(shown_text(), wide(L"два"));
    StatusTextSetText("three");
    EXPECT_EQ(shown_text(), ansi("three"));
    HWND window = find_status_text();
    SendMessageA(window, WM_STATUSTEXT_SETTEXTW, 0, (LPARAM)L"τέσσερα");
    EXPECT_EQ(shown_text(), wide(L"τέσσερα"));
    SendMessageA(window, WM_STATUSTEXT_SETTEXT, 0, (LPARAM) "five");
    EXPECT_EQ(shown_text(), ansi("five"));
}

// The wide message answers as the ANSI one: with the static control's own
// result, which the plain STATIC gives for a message it does not know.
TEST_F(WideStrings, MessagesAnswerAsTheStaticControl)
{
    HWND plain =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, test_owner(), nullptr, nullptr, nullptr);
    LRESULT expected = SendMessageA(plain, WM_STATUSTEXT_SETTEXTW, 0, (LPARAM)L"x");
    DestroyWindow(plain);
    EXPECT_EQ(SendMessageA(find_status_text(), WM_STATUSTEXT_SETTEXTW, 0, (LPARAM)L"x"), expected);
    EXPECT_EQ(SendMessageA(find_status_text(), WM_STATUSTEXT_SETTEXTW, 0, 0), expected);
    EXPECT_EQ(shown_text(), wide(L"x"));
}

class WidePaths : public WideStrings {
  protected:
    void SetUp() override
    {
        WideStrings::SetUp();
        folder = wide_temp_path(folderName);
        CreateDirectoryW(folder.c_str(), nullptr);
        red = folder + L"\\красный 赤.bmp";
        stripes = folder + L"\\полосы.bmp";
        write_wide_bitmap(red, 7, 5, [](int, int) { return RGB(255, 0, 0); });
        write_wide_bitmap(stripes, 4, 10, [](int x, int) { return x % 2 ? RGB(0, 0, 255) : RGB(0, 255, 0); });
    }
    void TearDown() override
    {
        BBDisplayUnInit();
        ProgressBarUnInit();
        DeleteFileW(red.c_str());
        DeleteFileW(stripes.c_str());
        RemoveDirectoryW(folder.c_str());
        WideStrings::TearDown();
    }

    static SIZE billboard_size()
    {
        RECT rect = {};
        GetWindowRect(find_billboard(), &rect);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }

    std::wstring folder, red, stripes;
};

TEST_F(WidePaths, EveryEntryLoadsFromAFolderOutsideTheCodePage)
{
    int width = -1, height = -1, depth = -1;
    EXPECT_EQ(GetBitmapInfoW(red.c_str(), &width, &height, &depth), 1);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);
    EXPECT_GT(depth, 0);
    EXPECT_EQ(GetBitmapInfo(in_code_page(red).c_str(), &width, &height, &depth), 0)
        << "the ANSI twin cannot name the folder";

    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    EXPECT_NE(BBDisplaySetFileW(red.c_str()), 0);
    EXPECT_EQ(billboard_size().cx, 7);
    EXPECT_EQ(billboard_size().cy, 5);
    SendMessageA(find_billboard(), WM_BBDISPLAY_SETFILEW, 0, (LPARAM)stripes.c_str());
    EXPECT_EQ(billboard_size().cx, 4);
    EXPECT_EQ(billboard_size().cy, 10);
    EXPECT_EQ(BBDisplaySetFile(in_code_page(red).c_str()), 0) << "the ANSI twin cannot name the folder";

    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 200, 202, 10), 1);
    ProgressBarShowPercentText(FALSE);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(50);
    EXPECT_EQ(ProgressBarSetBarImageW(stripes.c_str()), ProgressBarRepaint());
    EXPECT_EQ(ProgressBarSetBkgdImageW(red.c_str()), ProgressBarRepaint());
    pump_for(50);
    HWND bar = find_progress_bar();
    std::vector<COLORREF> barPart = window_row(bar, 5, 1, 101), backgroundPart = window_row(bar, 5, 101, 201);
    auto count = [](const std::vector<COLORREF> &row, COLORREF color) {
        return (int)std::count(row.begin(), row.end(), color);
    };
    EXPECT_EQ(count(barPart, RGB(0, 255, 0)), 50) << "the bar is tiled with the stripes";
    EXPECT_EQ(count(barPart, RGB(0, 0, 255)), 50);
    EXPECT_EQ(count(backgroundPart, RGB(255, 0, 0)), 100) << "the background is tiled with the red picture";
    EXPECT_EQ(loaded.back(), wide(red));
}

// A wide path longer than the field is refused and the old one kept; one
// that fills it is taken (and then, under Wine, loads nothing: its loader
// stops at 260 characters).
TEST_F(WidePaths, LongerThanTheFieldIsRefusedNotCut)
{
    std::wstring filling = L"C:\\" + std::wstring(516, L'д'), tooLong = filling + L"x";
    ASSERT_EQ(filling.size(), 519u);
    int width = -1, height = -1, depth = -1;
    EXPECT_EQ(GetBitmapInfoW(tooLong.c_str(), &width, &height, &depth), 0);
    EXPECT_EQ(width, -1);

    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    BBDisplaySetFileW(red.c_str());
    EXPECT_EQ(BBDisplaySetFileW(tooLong.c_str()), 0);
    EXPECT_EQ(billboard_size().cx, 7) << "the old picture stays";
    touch_file(red);
    loaded.clear();
    BBDisplayRepaint();
    EXPECT_EQ(loaded, std::vector<Handed>{wide(red)}) << "the old file stays";
    loaded.clear();
    EXPECT_EQ(BBDisplaySetFileW(filling.c_str()), 0);
    EXPECT_EQ(loaded, std::vector<Handed>{wide(filling)});

    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 200, 202, 10), 1);
    ProgressBarSetBarImageW(stripes.c_str());
    EXPECT_EQ(ProgressBarSetBarImageW(tooLong.c_str()), 0);
    EXPECT_EQ(ProgressBarSetBkgdImageW(L""), 0) << "an empty path is refused as the ANSI twin refuses it";
    EXPECT_EQ(ProgressBarSetBarImageW(nullptr), 0);
    touch_file(stripes);
    loaded.clear();
    ProgressBarRepaint();
    EXPECT_EQ(loaded, std::vector<Handed>{wide(stripes)})
        << "the bar image stays, the background stays solid";
}

// On the 9x family a wide path goes the ANSI way: one the code page holds
// loads, one it cannot hold loads nothing, and neither fails otherwise.
TEST_F(WidePaths, OnThe9xFamilyGoThroughTheCodePage)
{
    as_9x();
    std::string plain = temp_path("plain-9x.bmp");
    write_bitmap(plain, 6, 3, 24, [](int, int) { return RGB(1, 2, 3); });
    std::wstring plainWide(plain.begin(), plain.end());
    int width = -1, height = -1, depth = -1;
    EXPECT_EQ(GetBitmapInfoW(plainWide.c_str(), &width, &height, &depth), 1);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(loaded.back(), ansi(plain));

    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    EXPECT_NE(BBDisplaySetFileW(plainWide.c_str()), 0);
    EXPECT_EQ(billboard_size().cx, 6);
    EXPECT_EQ(BBDisplaySetFileW(red.c_str()), 0);
    EXPECT_EQ(loaded.back(), ansi(in_code_page(red)));
    EXPECT_NE(in_code_page(red).find('?'), std::string::npos);
    DeleteFileA(plain.c_str());
}

// Where the system's ANSI code page is UTF-8 the cut steps back to the
// start of the character it would split.  Wine offers no such code page, so
// the library's GetACP answers 65001 here.
TEST_F(WideStrings, AnsiCutKeepsWholeUtf8Characters)
{
    std::string text = std::string(254, 'a') + "\xC3\xA9";
    StatusTextSetText(text.c_str());
    EXPECT_EQ(shown_text(), ansi((std::string(254, 'a') + "\xC3").c_str())) << "code page 1252 cuts bytes";
    recorder->replace("GetACP", [](const UINT_PTR *, UINT_PTR &result) {
        result = CP_UTF8;
        return true;
    });
    StatusTextSetText(text.c_str());
    EXPECT_EQ(shown_text(), ansi(std::string(254, 'a')));
    std::string threeBytes = std::string(253, 'b') + "\xE2\x82\xAC";
    StatusTextSetText(threeBytes.c_str());
    EXPECT_EQ(shown_text(), ansi(std::string(253, 'b')));
    std::string fits = std::string(252, 'c') + "\xE2\x82\xAC";
    StatusTextSetText(fits.c_str());
    EXPECT_EQ(shown_text(), ansi(fits.c_str()));

    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    std::string path = "C:\\" + std::string(515, 'p') + "\xD0\x94";
    loaded.clear();
    BBDisplaySetFile(path.c_str());
    EXPECT_EQ(loaded.back(), ansi("C:\\" + std::string(515, 'p')));
    BBDisplayUnInit();
}

// Under Wine's Windows 98 setting, which the 9x run of this program has:
// the platform itself reports the 9x family, and the wide twins go the
// ANSI way without a failure.
TEST_F(WideStrings, On9xAsThePlatformReportsIt)
{
    if (!getenv("PELWICK_EXPECT_9X"))
        GTEST_SKIP() << "the 9x run of this program checks this";
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    ASSERT_EQ(version.dwPlatformId, (DWORD)VER_PLATFORM_WIN32_WINDOWS);
    StatusTextSetTextW(L"Café Привет");
    EXPECT_EQ(shown_text(), ansi("Caf\xE9 ??????"));
    std::string plain = temp_path("plain-9x-run.bmp");
    write_bitmap(plain, 6, 3, 24, [](int, int) { return RGB(1, 2, 3); });
    std::wstring plainWide(plain.begin(), plain.end());
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    EXPECT_NE(BBDisplaySetFileW(plainWide.c_str()), 0);
    EXPECT_EQ(loaded.back(), ansi(plain));
    EXPECT_EQ(BBDisplaySetFileW(L"C:\\Картинки\\x.bmp"), 0);
    EXPECT_EQ(loaded.back(), ansi("C:\\????????\\x.bmp"));
    BBDisplayUnInit();
    DeleteFileA(plain.c_str());
}

} // namespace
