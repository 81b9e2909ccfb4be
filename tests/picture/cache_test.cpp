// The pictures each element keeps: a file replaced on disk shows at the next
// painting, no file stays open, drawing objects and memory stay flat over
// many pictures and UnInit frees them all; the decode on a thread in each
// COM state, the caller's apartment left as it was; and a system without
// the imaging component.
#include "fixtures.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <memory>

namespace {

const COLORREF under = RGB(255, 0, 255);

std::string copy_fixture(const std::string &name, const std::string &as)
{
    std::string path = temp_path(as);
    write_file(path, read_whole_file(picture_fixture(name).path()));
    return path;
}

COLORREF expected_at(const std::string &name, int x, int y)
{
    for (const CheckedPixel &pixel : picture_fixture(name).checked)
        if (pixel.x == x && pixel.y == y)
            return blended(pixel, under);
    ADD_FAILURE() << "no checked pixel " << x << "," << y << " in " << name;
    return 0;
}

RECT window_rect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

class Cache : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
        billboard = BBDisplayGetCtrlHandle();
        BBDisplaySetBkgdColor(under);
        BBDisplayShow(TRUE);
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 34, 16), 1);
        bar = find_progress_bar();
        ProgressBarShowPercentText(FALSE);
        ProgressBarSetBarColor(under);
        ProgressBarShow(TRUE);
        ProgressBarSetPosition(100);
    }
    void TearDown() override
    {
        ProgressBarUnInit();
        BBDisplayUnInit();
    }
    HWND billboard = nullptr, bar = nullptr;
};

// Another picture under the same name, written after the first was shown:
// the next painting of the frame, and the bar's next pass, show it.
TEST_F(Cache, AFileReplacedOnDiskShowsAtTheNextPainting)
{
    std::string path = copy_fixture("png-rgba8.png", "replaced.png");
    ASSERT_NE(BBDisplaySetFile(path.c_str()), 0);
    ProgressBarSetBarImage(path.c_str());
    pump_for(20);
    EXPECT_EQ(window_pixel(billboard, 12, 2), expected_at("png-rgba8.png", 12, 2));
    EXPECT_EQ(window_pixel(bar, 12, 2), expected_at("png-rgba8.png", 12, 2));

    write_file(path, read_whole_file(picture_fixture("png-grey8.png").path()));
    SendMessageA(billboard, WM_NCPAINT, 1, 0);
    ProgressBarRepaint();
    pump_for(20);
    EXPECT_EQ(window_pixel(billboard, 12, 2), expected_at("png-grey8.png", 12, 2));
    EXPECT_EQ(window_pixel(bar, 12, 2), expected_at("png-grey8.png", 12, 2));

    // Another picture of the same size in bytes: only the time tells.
    std::string grey = read_whole_file(picture_fixture("png-grey8.png").path()),
                colour = read_whole_file(picture_fixture("png-rgb8.png").path());
    size_t size = std::max(grey.size(), colour.size());
    grey.resize(size, '\0'); // bytes after the end chunk are not read
    colour.resize(size, '\0');
    write_file(path, grey);
    SendMessageA(billboard, WM_NCPAINT, 1, 0);
    write_file(path, colour);
    touch_file(widen(path));
    SendMessageA(billboard, WM_NCPAINT, 1, 0);
    pump_for(20);
    EXPECT_EQ(window_pixel(billboard, 12, 2), expected_at("png-rgb8.png", 12, 2));
    DeleteFileA(path.c_str());
}

// An installer may delete the pictures' files while the elements stand,
// though they show black from then on.
TEST_F(Cache, NoFileIsHeldOpen)
{
    std::string picture = copy_fixture("png-rgba8.png", "held.png"),
                tile = copy_fixture("jpeg-baseline.jpg", "held.jpg"),
                gif = copy_fixture("gif-transparent.gif", "held.gif");
    ASSERT_NE(BBDisplaySetFile(picture.c_str()), 0);
    ProgressBarSetBarImage(tile.c_str());
    ProgressBarSetBkgdImage(gif.c_str());
    int width, height, depth;
    ASSERT_EQ(GetBitmapInfo(gif.c_str(), &width, &height, &depth), 1);
    pump_for(20);
    for (const std::string &path : {picture, tile, gif})
        EXPECT_TRUE(DeleteFileA(path.c_str())) << path << " is held open: error " << GetLastError();
    // Their files gone, the next painting finds nothing to show: the
    // billboard loses its picture, and the bar's tile leaves its part black.
    EXPECT_EQ(BBDisplayRepaint(), 0);
    EXPECT_FALSE(SendMessageA(billboard, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ProgressBarRepaint();
    EXPECT_EQ(window_pixel(bar, 12, 2), RGB(0, 0, 0));
}

// Many pictures in turn, over changing colours: every object the library
// makes is released by the time each element is removed, every file it
// opens is closed, and memory stays where it was.
TEST(CacheRounds, ObjectsHandlesAndMemoryStayFlat)
{
    const char *names[] = {"png-rgba8.png", "jpeg-progressive.jpg", "gif-frames.gif", "png-palette8.png"};
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.keep_log(false);
    ObjectLedger ledger(recorder);
    SIZE_T before = 0;
    for (int round = 0; round < 240; round++) {
        if (round == 40)
            before = private_bytes();
        const std::string path = picture_fixture(names[round % 4]).path();
        ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
        BBDisplaySetBkgdColor(RGB(round, 0, 255 - round));
        BBDisplaySetFile(path.c_str());
        BBDisplayShow(TRUE);
        BBDisplayRepaint();
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 34, 16), 1);
        ProgressBarSetBarColor(RGB(0, round, 0));
        ProgressBarSetBarImage(path.c_str());
        ProgressBarSetBkgdImage(picture_fixture(names[(round + 1) % 4]).path().c_str());
        ProgressBarSetPosition(round % 100);
        ProgressBarSetBkgdColor(RGB(round, round, 0));
        ProgressBarRepaint();
        pump_for(1);
        ProgressBarUnInit();
        BBDisplayUnInit();
        ASSERT_TRUE(ledger.live.empty()) << "round " << round << ": " << ledger.report();
    }
    ledger.expect_all_released();
    EXPECT_GT(ledger.made, 1000);
    EXPECT_GT(ledger.filesOpened, 400);
    SIZE_T growth = private_bytes() - before;
    EXPECT_LT(growth, (SIZE_T)2 * 1024 * 1024) << "private bytes grew by " << growth;
}

// The bitmaps an element keeps outlive its passes and go at its UnInit.
TEST(CacheRounds, UnInitFreesTheKeptPictures)
{
    const std::string path = picture_fixture("png-rgba8.png").path();
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    ObjectLedger ledger(recorder);
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    BBDisplaySetFile(path.c_str());
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 34, 16), 1);
    ProgressBarSetBarImage(path.c_str());
    ProgressBarSetBkgdImage(path.c_str());
    for (int pass = 0; pass < 20; pass++)
        ProgressBarSetPosition(pass * 5);
    EXPECT_EQ(ledger.live.size(), 3u) << "the billboard's picture and the two tiles: " << ledger.report();
    ProgressBarUnInit();
    EXPECT_EQ(ledger.live.size(), 1u) << ledger.report();
    BBDisplayUnInit();
    ledger.expect_all_released();
}

enum ComState { NO_COM, APARTMENT, MULTITHREADED };

struct ComRun {
    ComState state;
    HRESULT setFile = 0;
    BYTE info = 0;
    COLORREF shown = 0;
    HRESULT before = 0, after = 0, afterOwnUninitialize = 0;
    APTTYPE typeBefore = APTTYPE_CURRENT, typeAfter = APTTYPE_CURRENT;
};

HRESULT apartment(APTTYPE *type)
{
    APTTYPEQUALIFIER qualifier;
    return CoGetApartmentType(type, &qualifier);
}

// On a thread of its own in the COM state asked for: the billboard made
// and shown there, a PNG set and measured, the apartment read before and
// after.
DWORD WINAPI decode_in_state(LPVOID parameter)
{
    ComRun &run = *(ComRun *)parameter;
    // Wine's input method would set COM up on the first window made here.
    ImmDisableIME(0);
    if (run.state != NO_COM)
        CoInitializeEx(nullptr, run.state == APARTMENT ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED);
    run.before = apartment(&run.typeBefore);
    const std::string path = picture_fixture("png-rgba8.png").path();
    if (BBDisplayInit(test_owner(), 0, 0, 10, 10)) {
        BBDisplaySetBkgdColor(under);
        BBDisplayShow(TRUE);
        run.setFile = BBDisplaySetFile(path.c_str());
        pump_for(20);
        run.shown = window_pixel(BBDisplayGetCtrlHandle(), 3, 3);
        BBDisplayUnInit();
    }
    int width, height, depth;
    run.info = GetBitmapInfo(path.c_str(), &width, &height, &depth);
    run.after = apartment(&run.typeAfter);
    if (run.state != NO_COM) {
        CoUninitialize();
        APTTYPE type;
        run.afterOwnUninitialize = apartment(&type);
    }
    return 0;
}

TEST(Com, DecodesOnAThreadInEachStateAndLeavesItAsItWas)
{
    struct Case {
        const char *name;
        ComState state;
        APTTYPE type;
    } cases[] = {{"no COM", NO_COM, APTTYPE_CURRENT},
                 {"single-threaded apartment", APARTMENT, APTTYPE_STA},
                 {"multithreaded apartment", MULTITHREADED, APTTYPE_MTA}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ComRun run;
        run.state = c.state;
        HANDLE thread = CreateThread(nullptr, 0, decode_in_state, &run, 0, nullptr);
        ASSERT_TRUE(thread);
        // The billboard's owner is this thread's window: its messages must
        // go through while the other thread works.
        EXPECT_TRUE(
            pump_until([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, must_come_within));
        CloseHandle(thread);
        EXPECT_NE(run.setFile, 0);
        EXPECT_EQ(run.info, 1);
        EXPECT_EQ(run.shown, expected_at("png-rgba8.png", 3, 3));
        if (c.state == NO_COM) {
            EXPECT_EQ(run.before, CO_E_NOTINITIALIZED);
            EXPECT_EQ(run.after, CO_E_NOTINITIALIZED) << "COM was left set up on the thread";
        } else {
            EXPECT_EQ(run.before, S_OK);
            EXPECT_EQ(run.typeBefore, c.type);
            EXPECT_EQ(run.after, S_OK);
            EXPECT_EQ(run.typeAfter, c.type) << "the thread's apartment changed";
            EXPECT_EQ(run.afterOwnUninitialize, CO_E_NOTINITIALIZED)
                << "the thread's count of set-ups changed: its own CoUninitialize did not end COM";
        }
    }
}

// Where the imaging component cannot be loaded, a PNG fails as a missing
// file does and a BMP loads all the same, through the platform's loader.
TEST(Com, WithoutTheImagingComponentPngFailsAndBmpWorks)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.replace("LoadLibraryA", [](const UINT_PTR *args, UINT_PTR &result) {
        if (!strstr((const char *)args[0], "windowscodecs"))
            return false;
        result = 0;
        return true;
    });
    std::vector<std::string> loaded;
    recorder.before("LoadImageA", [&](const UINT_PTR *args) { loaded.push_back((const char *)args[1]); });
    recorder.record("CreateFileA");
    const std::string png = picture_fixture("png-rgb8.png").path(), bmp = temp_path("no-codecs.bmp");
    write_bitmap(bmp, 6, 4, 24, [](int, int) { return RGB(10, 200, 30); });
    int width = -1, height = -1, depth = -1;
    EXPECT_EQ(GetBitmapInfo(png.c_str(), &width, &height, &depth), 0);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(GetBitmapInfo(bmp.c_str(), &width, &height, &depth), 1);
    EXPECT_EQ(width, 6);

    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    HWND window = BBDisplayGetCtrlHandle();
    BBDisplayShow(TRUE);
    EXPECT_EQ(BBDisplaySetFile(png.c_str()), 0);
    EXPECT_NE(BBDisplaySetFile(bmp.c_str()), 0);
    pump_for(20);
    EXPECT_EQ(window_rect(window).right - window_rect(window).left, 6);
    EXPECT_EQ(window_pixel(window, 2, 2), RGB(10, 200, 30));
    BBDisplayUnInit();
    EXPECT_EQ(recorder.count("CreateFileA"), 0) << "nothing is checked for a decoder that is not there";
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), png), 2)
        << "the PNG goes to the platform's loader, which cannot take it";
    DeleteFileA(bmp.c_str());
}

} // namespace
