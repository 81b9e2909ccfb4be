// Pictures at the DPI the elements are drawn for.  Run at a system DPI of
// 144 or 192 (PELWICK_EXPECT_DPI), on a screen as much larger: the
// billboard shows its picture, and the bar its tiles, at DPI/96 times their
// size, scaled smoothly, in every format; an owner unaware of DPI sees 96.
// Run at 96, the choice among the pictures made for a scale beside the file
// is told another DPI by a stand-in for GetDpiForWindow, as a monitor of
// another DPI would tell it, and at 96 itself nothing is looked for.
#include "fixtures.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

int expected_dpi()
{
    const char *dpi = getenv("PELWICK_EXPECT_DPI");
    return dpi ? atoi(dpi) : 96;
}

int scaled(int side, int dpi)
{
    return MulDiv(side, dpi, 96);
}

const COLORREF backgroundColor = RGB(20, 30, 120);

// The billboard showing the file, shown, over the background colour.
HWND show_on_billboard(const std::string &path)
{
    BBDisplayUnInit();
    EXPECT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    BBDisplaySetBkgdColor(backgroundColor);
    BBDisplaySetFile(path.c_str());
    BBDisplayShow(TRUE);
    pump_for(30);
    return BBDisplayGetCtrlHandle();
}

int grey(COLORREF color)
{
    return GetGValue(color);
}

class ScaledPictures : public testing::Test {
  protected:
    void SetUp() override
    {
        dpi = expected_dpi();
        if (dpi == 96)
            GTEST_SKIP() << "run at another DPI";
    }
    void TearDown() override
    {
        BBDisplayUnInit();
        ProgressBarUnInit();
    }
    int dpi = 96;
};

// At DPI/96 times its size, each side MulDiv(side, dpi, 96), centred on the
// screen as at 96; GetBitmapInfo still tells the file's own size.
TEST_F(ScaledPictures, TheBillboardShowsItsPictureAtTheDpi)
{
    RECT screen;
    GetClientRect(GetDesktopWindow(), &screen);
    for (const char *name :
         {"photo-256x128.bmp", "photo-256x128.png", "photo-256x128.jpg", "photo-256x128.gif"}) {
        SCOPED_TRACE(name);
        std::string path = picture_folder() + name;
        HWND window = show_on_billboard(path);
        RECT shown = rect_of(window);
        int width = scaled(256, dpi), height = scaled(128, dpi);
        EXPECT_EQ(shown.right - shown.left, width);
        EXPECT_EQ(shown.bottom - shown.top, height);
        EXPECT_EQ(shown.left, (screen.right - 1) / 2 - width / 2);
        EXPECT_EQ(shown.top, (screen.bottom - 1) / 2 - height / 2);
        int w = 0, h = 0, depth = 0;
        EXPECT_EQ(GetBitmapInfo(path.c_str(), &w, &h, &depth), 1);
        EXPECT_EQ(w, 256);
        EXPECT_EQ(h, 128);
    }
}

// A tile of two stripes, two pixels each, repeats every MulDiv(4, dpi, 96)
// pixels along the bar and along its background.
TEST_F(ScaledPictures, TheBarsTilesTakeTheDpi)
{
    const COLORREF first = RGB(250, 0, 0), second = RGB(0, 0, 250);
    std::string tile = temp_path("stripes.bmp");
    write_bitmap(tile, 4, 4, 24, [&](int x, int) { return x < 2 ? first : second; });
    int period = scaled(4, dpi);
    for (int position : {100, 0}) {
        SCOPED_TRACE(position ? "the bar" : "the background");
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 302, 30), 1);
        ProgressBarShowPercentText(FALSE);
        if (position)
            ProgressBarSetBarImage(tile.c_str());
        else
            ProgressBarSetBkgdImage(tile.c_str());
        ProgressBarShow(TRUE);
        ProgressBarSetPosition(position);
        pump_for(20);
        std::vector<COLORREF> row = window_row(find_progress_bar(), 15, 1, 301);
        row.resize(row.size() / period * period); // whole tiles
        bool repeats = true, shorter = true;
        for (size_t x = 0; x + period < row.size(); x++) {
            repeats &= row[x] == row[x + period];
            shorter &= row[x] == row[x + period / 2];
        }
        EXPECT_TRUE(repeats) << "the tile does not repeat every " << period << " pixels";
        EXPECT_FALSE(shorter) << "the tile repeats every " << period / 2 << " pixels";
        EXPECT_EQ(std::count(row.begin(), row.end(), first), std::count(row.begin(), row.end(), second))
            << "the stripes are not alike";
        ProgressBarUnInit();
    }
    DeleteFileA(tile.c_str());
}

// What the scaling does to the pixels, in each format: a ramp stays a ramp
// with no steps, a hard edge gains its in-between colours only next to it,
// transparent pixels show the background colour alone, a soft edge stays
// soft, and no two neighbours of a ramp of four levels a pixel come out
// alike, as a picture blown up by repeating its pixels would show.  JPEG is
// lossy: its colours come back near.
TEST_F(ScaledPictures, TheScalingKeepsRampsEdgesAndTransparency)
{
    for (const char *format : {"png", "bmp", "jpg", "gif"}) {
        SCOPED_TRACE(format);
        bool lossy = !strcmp(format, "jpg");
        std::string folder = picture_folder() + "scale-";

        HWND window = show_on_billboard(folder + "ramp." + format);
        std::vector<COLORREF> row = window_row(window, scaled(4, dpi), 0, scaled(256, dpi));
        int largestStep = 0, fallen = 0;
        for (size_t x = 1; x < row.size(); x++) {
            largestStep = std::max(largestStep, std::abs(grey(row[x]) - grey(row[x - 1])));
            fallen = std::max(fallen, grey(row[x - 1]) - grey(row[x]));
        }
        EXPECT_LE(largestStep, 2) << "a step in the ramp";
        EXPECT_LE(fallen, lossy ? 1 : 0) << "the ramp falls";

        window = show_on_billboard(folder + "edge." + format);
        row = window_row(window, scaled(10, dpi), 0, scaled(100, dpi));
        const COLORREF red = RGB(200, 40, 40), blue = RGB(30, 60, 200);
        int edge = scaled(50, dpi), between = 0;
        for (int x = 0; x < (int)row.size(); x++) {
            bool nextToEdge = x >= edge - 2 && x < edge + 2;
            if (!nextToEdge) {
                EXPECT_TRUE(near_colour(row[x], x < edge ? red : blue, lossy ? 12 : 0))
                    << "at " << x << ", away from the edge at " << edge << ": " << std::hex << row[x];
            } else if (!near_colour(row[x], red, 2) && !near_colour(row[x], blue, 2)) {
                between++;
            }
        }
        EXPECT_GT(between, 0) << "no colour between the two at the edge";

        window = show_on_billboard(folder + "ramp4." + format);
        row = window_row(window, scaled(4, dpi), 0, scaled(64, dpi));
        int alike = 0;
        for (size_t x = 3; x + 3 < row.size(); x++)
            alike += row[x] == row[x + 1];
        EXPECT_LE(alike, lossy ? (int)row.size() / 8 : 0) << "neighbours alike, as in blocks";

        if (!strcmp(format, "png") || !strcmp(format, "gif")) {
            window = show_on_billboard(folder + "hole." + format);
            int middle = scaled(20, dpi), inside = scaled(10, dpi) + 2, outside = scaled(10, dpi) - 3;
            for (int x = inside; x < scaled(30, dpi) - 2; x++)
                EXPECT_EQ(window_pixel(window, x, middle), backgroundColor) << "in the hole at " << x;
            for (int x = 0; x < outside; x++)
                EXPECT_EQ(window_pixel(window, x, middle), red) << "beside the hole at " << x;
        }
        if (!strcmp(format, "png")) {
            BBDisplayUnInit();
            ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
            BBDisplaySetBkgdColor(RGB(0, 0, 0));
            BBDisplaySetFile((folder + "soft.png").c_str());
            BBDisplayShow(TRUE);
            pump_for(30);
            row = window_row(BBDisplayGetCtrlHandle(), scaled(4, dpi), 0, scaled(64, dpi));
            std::vector<int> levels;
            for (COLORREF color : row)
                levels.push_back(grey(color));
            EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end())) << "the soft edge is not a fade";
            std::sort(levels.begin(), levels.end());
            EXPECT_GE(std::unique(levels.begin(), levels.end()) - levels.begin(), 60) << "the fade has steps";
        }
    }
}

// Each scaled pixel is the blend of its two nearest, pixel centre on pixel
// centre, rounded: a black and a white pixel, side by side, come out as
// 0, 128 and 255 at 144 DPI, and as 0, 64, 191 and 255 at 192.
TEST_F(ScaledPictures, EachScaledPixelIsTheRoundedBlendOfItsNeighbours)
{
    std::string path = temp_path("black-white.bmp");
    write_bitmap(path, 2, 1, 24, [](int x, int) { return x ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    const std::vector<int> levels =
        dpi == 144 ? std::vector<int>{0, 128, 255} : std::vector<int>{0, 64, 191, 255};
    ASSERT_TRUE(dpi == 144 || dpi == 192) << "no levels written out for " << dpi;
    HWND window = show_on_billboard(path);
    ASSERT_EQ(rect_of(window).right - rect_of(window).left, (int)levels.size());
    for (size_t x = 0; x < levels.size(); x++)
        EXPECT_EQ(window_pixel(window, (int)x, 0), RGB(levels[x], levels[x], levels[x])) << "at " << x;
    DeleteFileA(path.c_str());
}

// A picture is scaled once for its file and DPI: the next repaints show
// what was made.
TEST_F(ScaledPictures, EachIsScaledOnce)
{
    show_on_billboard(picture_folder() + "photo-256x128.png");
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.record("CreateDIBSection");
    for (int round = 0; round < 5; round++)
        BBDisplayRepaint();
    EXPECT_EQ(recorder.count("CreateDIBSection"), 0);
}

// An owner made on a thread that does not know of DPI sees 96, as an
// installer unaware of DPI does where the system stretches its windows:
// its billboard shows its picture at its own size.
TEST_F(ScaledPictures, AnOwnerUnawareOfDpiSees96)
{
    typedef DPI_AWARENESS_CONTEXT(WINAPI * SetContext)(DPI_AWARENESS_CONTEXT);
    SetContext setContext = (SetContext)(void (*)())GetProcAddress(GetModuleHandleA("user32.dll"),
                                                                   "SetThreadDpiAwarenessContext");
    ASSERT_TRUE(setContext);
    std::atomic<int> width{0}, height{0};
    std::thread unaware([&] {
        setContext(DPI_AWARENESS_CONTEXT_UNAWARE);
        HWND owner = CreateWindowExA(0, "STATIC", "unaware", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                     nullptr, nullptr);
        ShowWindow(owner, SW_SHOWNOACTIVATE);
        if (BBDisplayInit(owner, 0, 0, 10, 10)) {
            BBDisplaySetFile((picture_folder() + "photo-256x128.png").c_str());
            RECT shown = rect_of(BBDisplayGetCtrlHandle());
            width = shown.right - shown.left;
            height = shown.bottom - shown.top;
            BBDisplayUnInit();
        }
        DestroyWindow(owner);
    });
    unaware.join();
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 128);
}

// The choice among pictures made for a scale.  Each file is a solid
// colour, so that the one shown tells which was taken and the size how it
// was scaled.
struct Solid {
    const char *name;
    int width, height;
    COLORREF color;
};

const COLORREF baseColor = RGB(200, 0, 0), at150 = RGB(0, 200, 0), at200 = RGB(0, 0, 200),
               other = RGB(200, 200, 0);

class Variants : public testing::Test {
  protected:
    void SetUp() override
    {
        new_folder();
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        recorder->record("GetDpiForWindow");
        recorder->replace("GetDpiForWindow", [this](const UINT_PTR *, UINT_PTR &result) {
            result = dpi;
            return true;
        });
    }
    void TearDown() override
    {
        BBDisplayUnInit();
        ProgressBarUnInit();
        recorder.reset();
        remove_folder();
    }
    // An empty folder of its own for the files of a case.
    void new_folder()
    {
        if (!folder.empty())
            remove_folder();
        folder = temp_path("variants-" + std::to_string(++made)) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    void remove_folder()
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do
                DeleteFileA((folder + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
        folder.clear();
    }
    void write(const Solid &solid)
    {
        write_bitmap(folder + solid.name, solid.width, solid.height, 24,
                     [&](int, int) { return solid.color; });
    }
    // The billboard showing pic.bmp: its size and its colour.
    std::string shown()
    {
        HWND window = show_on_billboard(folder + "pic.bmp");
        RECT rect = rect_of(window);
        COLORREF color = window_pixel(window, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
        char text[64];
        snprintf(text, sizeof text, "%ldx%ld %06lx", rect.right - rect.left, rect.bottom - rect.top,
                 (unsigned long)color);
        return text;
    }
    std::string folder;
    static int made;
    std::atomic<int> dpi{96};
    std::unique_ptr<ImportRecorder> recorder;
};
int Variants::made;

std::string expect(int width, int height, COLORREF color)
{
    char text[64];
    snprintf(text, sizeof text, "%dx%d %06lx", width, height, (unsigned long)color);
    return text;
}

TEST_F(Variants, TheSmallestAtOrAboveTheDpisScaleOrElseTheLargest)
{
    const Solid base = {"pic.bmp", 40, 20, baseColor}, made150 = {"pic.scale-150.bmp", 60, 30, at150},
                made200 = {"pic.scale-200.bmp", 80, 40, at200};
    struct Case {
        const char *name;
        std::vector<Solid> beside;
        int dpi;
        std::string expected;
    } cases[] = {
        {"at 150%: the one made for it, at its own size", {made150, made200}, 144, expect(60, 30, at150)},
        {"at 200%: the one made for it", {made150, made200}, 192, expect(80, 40, at200)},
        {"at 125%: the 150% one, scaled down", {made150, made200}, 120, expect(50, 25, at150)},
        {"at 250%: none above, the largest scaled up", {made150, made200}, 240, expect(100, 50, at200)},
        {"at 150% with a 200% one alone", {made200}, 144, expect(60, 30, at200)},
        {"at 110 DPI, 115% rounded: a 114% one falls short",
         {{"pic.scale-114.bmp", 46, 23, other}, made150},
         110,
         expect(46, 23, at150)},
        {"at 150% with none", {}, 144, expect(60, 30, baseColor)},
        {"at 100%: the file itself", {made150, made200}, 96, expect(40, 20, baseColor)},
        {"at 75%: the file itself above a 50% one",
         {{"pic.scale-50.bmp", 20, 10, other}},
         72,
         expect(30, 15, baseColor)},
        {"a name in other case", {{"PIC.Scale-150.BMP", 60, 30, at150}}, 144, expect(60, 30, at150)},
        {"another extension", {{"pic.scale-150.png", 60, 30, at150}}, 144, expect(60, 30, baseColor)},
        {"names that are no scale's",
         {{"pic.scale-.bmp", 60, 30, other},
          {"pic.scale-abc.bmp", 60, 30, other},
          {"pic.scale-150x.bmp", 60, 30, other},
          {"pic.scale-99999.bmp", 60, 30, other},
          {"pic.scale-0.bmp", 60, 30, other},
          {"pic.scale--150.bmp", 60, 30, other}},
         144,
         expect(60, 30, baseColor)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        new_folder();
        write(base);
        for (const Solid &solid : c.beside)
            write(solid);
        dpi = c.dpi;
        EXPECT_EQ(shown(), c.expected);
    }
}

// A picture made for a scale that cannot be read gives way to the file
// itself, which is scaled.
TEST_F(Variants, OneThatCannotBeReadGivesWayToTheFile)
{
    write({"pic.bmp", 40, 20, baseColor});
    write_file(folder + "pic.scale-150.bmp", "BM not a bitmap at all");
    dpi = 144;
    EXPECT_EQ(shown(), expect(60, 30, baseColor));
}

// The bar's tiles choose the same way: the 150% tile at its own width.
TEST_F(Variants, TheBarsTilesChooseToo)
{
    write_bitmap(folder + "pic.bmp", 4, 4, 24,
                 [](int x, int) { return x < 2 ? RGB(250, 0, 0) : RGB(0, 0, 250); });
    write_bitmap(folder + "pic.scale-150.bmp", 10, 4, 24,
                 [](int x, int) { return x < 5 ? RGB(250, 0, 0) : RGB(0, 0, 250); });
    dpi = 144;
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 302, 30), 1);
    ProgressBarShowPercentText(FALSE);
    ProgressBarSetBarImage((folder + "pic.bmp").c_str());
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(100);
    std::vector<COLORREF> row = window_row(find_progress_bar(), 15, 1, 301);
    for (size_t x = 0; x + 10 < row.size(); x++)
        ASSERT_EQ(row[x], row[x + 10]) << "at " << x << ": not the 150% tile's period";
    EXPECT_EQ(row[2], RGB(250, 0, 0));
    EXPECT_EQ(row[7], RGB(0, 0, 250));
}

// The cell height the font mapper gives the percentage's font at its
// default height, here.
int default_percentage_height()
{
    LOGFONTA logfont = {};
    logfont.lfWeight = FW_SEMIBOLD;
    logfont.lfCharSet = DEFAULT_CHARSET;
    logfont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    HFONT font = CreateFontIndirectA(&logfont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return metrics.tmHeight;
}

// The DPI changes as the owner moves to a monitor of another, and the
// platform says so with WM_DPICHANGED: the bar is drawn anew for it at
// once, with no call of the caller's, its percentage the default height
// scaled by the new DPI over 96, and at 96 the default again; the
// billboard's picture takes it at its next paint.
TEST_F(Variants, AChangedDpiIsDrawnAnewAtOnce)
{
    write({"pic.bmp", 40, 20, baseColor});
    EXPECT_EQ(shown(), expect(40, 20, baseColor));
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 302, 30), 1);
    ProgressBarShow(TRUE);
    std::vector<LONG> heights;
    recorder->before("CreateFontIndirectA",
                     [&](const UINT_PTR *args) { heights.push_back(((const LOGFONTA *)args[0])->lfHeight); });
    int defaultHeight = default_percentage_height();
    ASSERT_GT(defaultHeight, 0);
    const struct {
        int dpi;
        LONG height;
    } cases[] = {{144, MulDiv(defaultHeight, 144, 96)}, {192, MulDiv(defaultHeight, 192, 96)}, {96, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dpi);
        heights.clear();
        dpi = c.dpi;
        RECT suggested = rect_of(test_owner());
        SendMessageA(test_owner(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), (LPARAM)&suggested);
        ASSERT_FALSE(heights.empty()) << "the bar was not drawn anew";
        EXPECT_EQ(heights.back(), c.height);
    }
    dpi = 144;
    BBDisplayRepaint();
    RECT rect = rect_of(BBDisplayGetCtrlHandle());
    EXPECT_EQ(rect.right - rect.left, 60);
}

// At 96 DPI nothing is looked for: the file itself is what shows.
TEST_F(Variants, At96NothingIsLookedFor)
{
    write({"pic.bmp", 40, 20, baseColor});
    write({"pic.scale-150.bmp", 60, 30, at150});
    recorder->record("FindFirstFileA");
    recorder->record("FindFirstFileW");
    EXPECT_EQ(shown(), expect(40, 20, baseColor));
    for (int round = 0; round < 3; round++)
        BBDisplayRepaint();
    EXPECT_EQ(recorder->count("FindFirstFileA") + recorder->count("FindFirstFileW"), 0);
}

} // namespace
