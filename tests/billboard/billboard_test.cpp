// The billboard: centred on the real screen, single on the desktop (another
// process's counts), the keep-in-front sequence, reloading, and the bitmap
// it hands the static control released again.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// main only asks whether this variable exists, so its value does not matter. A process that finds
// it set acts as the child and runs no tests.
const char childVariable[] = "PELWICK_TEST_BILLBOARD_CHILD";
const char readyEvent[] = "PelwickTestBillboardReady";
const char releaseEvent[] = "PelwickTestBillboardRelease";

// The name is built from the size alone, so two fixtures of one size in a test would share a name
// whatever their colours. The caller deletes the file.
std::string fixture(int width, int height, COLORREF color = RGB(90, 160, 40))
{
    std::string path = temp_path(std::to_string(width) + "x" + std::to_string(height) + ".bmp");
    write_bitmap(path, width, height, 24, [=](int, int) { return color; });
    return path;
}

RECT window_rect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// STM_GETIMAGE hands out the handle the control holds, without a copy, so the caller must not
// delete it. It is null when no picture is set.
HBITMAP shown_bitmap(HWND window)
{
    return (HBITMAP)SendMessageA(window, STM_GETIMAGE, IMAGE_BITMAP, 0);
}

// A billboard window of another process: this program run again, which
// makes a window with the billboard's class and title and holds it until
// released.
struct ChildBillboard {
    ChildBillboard()
    {
        // Both events are manual-reset and are created before the child starts, so that the child
        // can open them by name and a signal stays set until it is looked at.
        ready = CreateEventA(nullptr, TRUE, FALSE, readyEvent);
        release = CreateEventA(nullptr, TRUE, FALSE, releaseEvent);
        char program[MAX_PATH];
        GetModuleFileNameA(nullptr, program, sizeof program);
        // CreateProcessA is given no environment block, so the child inherits this one. The
        // variable is therefore set just before the call and removed just after it.
        SetEnvironmentVariableA(childVariable, "1");
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        std::string command = std::string("\"") + program + "\"";
        started = CreateProcessA(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process);
        SetEnvironmentVariableA(childVariable, nullptr);
        if (started)
            started = WaitForSingleObject(ready, 20000) == WAIT_OBJECT_0;
    }
    // Setting the event lets the child destroy its window, and the wait keeps a later test from
    // finding that window. When CreateProcessA failed, hProcess is still zero from the initialiser
    // and there is nothing to wait for.
    ~ChildBillboard()
    {
        SetEvent(release);
        if (process.hProcess) {
            WaitForSingleObject(process.hProcess, 20000);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        CloseHandle(ready);
        CloseHandle(release);
    }
    // True only once the child has signalled ready, which it does after making its window. A child
    // that starts but stays silent for 20 seconds counts as not started.
    bool started = false;
    HANDLE ready, release;
    PROCESS_INFORMATION process = {};
};

int run_child()
{
    HWND window = CreateWindowExA(0, "STATIC", PELWICK_BILLBOARD_TITLE, WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, readyEvent);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, releaseEvent);
    SetEvent(ready);
    // The condition polls with a zero timeout, so the thread is not blocked and can go on handling
    // messages for its window. The 30 second limit ends a child whose parent never releases it.
    pump_until([&] { return WaitForSingleObject(release, 0) == WAIT_OBJECT_0; }, 30000);
    DestroyWindow(window);
    return 0;
}

// Each test starts with no billboard on the desktop and then gets one of its own. A test that
// calls BBDisplayUnInit itself must not use window afterwards, since the handle is stale even if
// it calls Init again.
class Billboard : public testing::Test {
  protected:
    void SetUp() override
    {
        // A billboard left by an earlier test would make Init return 1 without making a window, so
        // it has to be ruled out first.
        ASSERT_FALSE(find_billboard());
        ASSERT_EQ(BBDisplayInit(test_owner(), 5, 5, 50, 50), 1);
        window = BBDisplayGetCtrlHandle();
        ASSERT_TRUE(window);
        GetClientRect(GetDesktopWindow(), &screen);
    }
    void TearDown() override
    {
        BBDisplayUnInit();
        EXPECT_FALSE(find_billboard());
    }

    HWND window = nullptr;
    RECT screen;
};

// On the 1024 x 768 screen the wrapper gives every program: centred on the
// size less one pixel, each extent halved on its own, not clamped.
TEST_F(Billboard, CentredOnTheScreen)
{
    // The expected places below hold for this size only, so another screen ends the test here.
    ASSERT_EQ(screen.right - screen.left, 1024);
    ASSERT_EQ(screen.bottom - screen.top, 768);
    EXPECT_FALSE(IsWindowVisible(window));
    // left is (1024 - 1) / 2 - width / 2: for 400 that is 511 - 200 = 311, and 401 gives the same
    // because its half is cut to 200. The last row tells separate halving from halving the
    // difference: 511 - 612 = -101, where (1023 - 1224) / 2 would give -100.
    struct Case {
        int width, height, left, top;
    } cases[] = {{400, 300, 311, 233},
                 {401, 301, 311, 233},
                 {1, 1, 511, 383},
                 {2, 2, 510, 382},
                 {1224, 918, -101, -76}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string path = fixture(c.width, c.height);
        EXPECT_NE(BBDisplaySetFile(path.c_str()), 0);
        RECT rect = window_rect(window);
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.right - rect.left, c.width);
        EXPECT_EQ(rect.bottom - rect.top, c.height);
        DeleteFileA(path.c_str());
    }
}

TEST_F(Billboard, ShowsThePictureWithoutTakingActivation)
{
    std::string path = fixture(64, 48, RGB(10, 200, 30));
    HWND owner = test_owner();
    // The owner has to be in front before the billboard is shown, or the later foreground check
    // would prove nothing.
    SetForegroundWindow(owner);
    pump_for(20);
    BBDisplaySetFile(path.c_str());
    EXPECT_EQ(BBDisplayShow(1), 0) << "it was hidden";
    pump_for(50);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetForegroundWindow(), owner)
        << "billboard " << window << ", foreground " << GetForegroundWindow();
    // The point 32, 24 is the middle of the 64 x 48 picture, well away from its edges.
    EXPECT_EQ(window_pixel(window, 32, 24), RGB(10, 200, 30));
    // 0x100 is not zero as an int, but its low byte is. It is expected to hide the window, so
    // testing the whole argument for nonzero would break this.
    BBDisplayShow(0x100);
    EXPECT_FALSE(IsWindowVisible(window));
    DeleteFileA(path.c_str());
}

TEST_F(Billboard, SecondInitChangesNothing)
{
    std::string path = fixture(120, 80);
    BBDisplaySetFile(path.c_str());
    // A null owner is refused when no billboard stands, but here the standing one is noticed first
    // and the result is 1.
    EXPECT_EQ(BBDisplayInit(nullptr, 0, 0, 1, 1), 1);
    EXPECT_EQ(BBDisplayGetCtrlHandle(), window);
    EXPECT_EQ(GetWindow(window, GW_OWNER), test_owner());
    EXPECT_NE(BBDisplayRepaint(), 0) << "the file stays";
    DeleteFileA(path.c_str());
}

// A file set without a window is stored, and Init empties it again.
// (What every entry answers without a window is the export table's test.)
TEST_F(Billboard, FileBeforeAndWithoutAWindow)
{
    EXPECT_EQ(BBDisplayRepaint(), 0) << "no file yet";
    BBDisplayUnInit();
    std::string path = fixture(30, 20);
    BBDisplaySetFile(path.c_str());
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    EXPECT_EQ(BBDisplayRepaint(), 0) << "Init empties the file";
    EXPECT_EQ(BBDisplayInit(nullptr, 0, 0, 10, 10), 1) << "one stands already";
    DeleteFileA(path.c_str());
}

TEST_F(Billboard, InitWithoutOwnerMakesNothing)
{
    // SetUp's billboard has to go first, because Init returns 1 for a null owner while one stands.
    BBDisplayUnInit();
    EXPECT_EQ(BBDisplayInit(nullptr, 0, 0, 10, 10), 0);
    EXPECT_FALSE(BBDisplayGetCtrlHandle());
    EXPECT_FALSE(find_billboard());
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
}

// A file that cannot be loaded shows no picture and leaves the window where
// it stands; a NULL path is refused and changes nothing.
TEST_F(Billboard, UnloadableFileAndNullPath)
{
    std::string path = fixture(100, 60);
    BBDisplaySetFile(path.c_str());
    RECT placed = window_rect(window);
    EXPECT_EQ(BBDisplaySetFile(nullptr), 0);
    EXPECT_NE(BBDisplayRepaint(), 0) << "the file is kept";
    // The same null path, sent by message instead of through the function. The message's own
    // result is not checked, only that Repaint still has a file.
    SendMessageA(window, WM_BBDISPLAY_SETFILE, 0, 0);
    EXPECT_NE(BBDisplayRepaint(), 0) << "the file is kept";
    EXPECT_EQ(BBDisplaySetFile("C:\\no\\such\\picture.bmp"), 0);
    RECT after = window_rect(window);
    EXPECT_TRUE(EqualRect(&placed, &after));
    EXPECT_FALSE(shown_bitmap(window));
    // 4096 characters is far beyond MAX_PATH, so this path must fail like the missing file instead
    // of overrunning a buffer.
    EXPECT_EQ(BBDisplaySetFile(std::string(4096, 'p').c_str()), 0);
    // The result is 0 here too, with a window standing, so it does not tell whether there is one.
    EXPECT_EQ(BBDisplaySetBkgdColor(RGB(1, 2, 3)), 0);
    DeleteFileA(path.c_str());
}

// Whether the first window stands above the second in the stacking order.
bool above(HWND upper, HWND lower)
{
    for (HWND next = GetWindow(upper, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT))
        if (next == lower)
            return true;
    return false;
}

// Paints the window's pixels over, so that a painting of its own shows.
void paint_over(HWND window)
{
    HDC dc = GetWindowDC(window);
    RECT all = {0, 0, 200, 100};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    ReleaseDC(window, dc);
}

// A new file by message, and every painting of the frame, reload the file
// and then bring the bar and then the text in front of the billboard, each
// freshly painted, with the text in front; WM_PAINT alone does neither.
TEST_F(Billboard, ReloadsAndKeepsTheOthersInFront)
{
    ASSERT_EQ(ProgressBarInit(test_owner(), 10, 10, 100, 20), 1);
    ASSERT_EQ(StatusTextInit(test_owner(), 10, 40, 100, 20), 1);
    ProgressBarShow(TRUE);
    StatusTextShow(TRUE);
    StatusTextSetBkgdColor(RGB(0, 90, 0));
    HWND bar = find_progress_bar(), text = find_status_text();
    std::string path = fixture(200, 150), first = fixture(100, 150);
    BBDisplaySetFile(first.c_str());
    struct Case {
        const char *name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool inFront;
    } cases[] = {
        {"WM_BBDISPLAY_SETFILE", WM_BBDISPLAY_SETFILE, 0, (LPARAM)path.c_str(), true},
        {"WM_NCPAINT", WM_NCPAINT, 1, 0, true},
        {"WM_PAINT", WM_PAINT, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_TRUE(above(window, bar) && above(window, text));
        paint_over(bar);
        paint_over(text);
        SendMessageA(window, c.message, c.wParam, c.lParam);
        if (c.inFront) {
            EXPECT_TRUE(above(bar, window)) << "the bar behind the billboard";
            EXPECT_TRUE(above(text, bar)) << "the text behind the bar";
        } else {
            EXPECT_TRUE(above(window, bar) && above(window, text)) << "the billboard not in front";
        }
        EXPECT_EQ(window_pixel(bar, 0, 0) == RGB(0, 0, 0), c.inFront) << "the bar's frame painted";
        EXPECT_EQ(window_pixel(text, 50, 10) == RGB(0, 90, 0), c.inFront) << "the text's background painted";
    }
    EXPECT_EQ(window_rect(window).right - window_rect(window).left, 200);
    // A file replaced on disk shows at the next painting of the frame.
    write_bitmap(path, 70, 30, 24, [](int, int) { return RGB(0, 0, 0); });
    SendMessageA(window, WM_NCPAINT, 1, 0);
    EXPECT_EQ(window_rect(window).right - window_rect(window).left, 70);
    ProgressBarUnInit();
    StatusTextUnInit();
    DeleteFileA(path.c_str());
    DeleteFileA(first.c_str());
}

// However often the picture changes, only the shown bitmap is alive, and
// none once the window is gone.
TEST_F(Billboard, BitmapsReleased)
{
    std::string paths[] = {fixture(40, 30), fixture(30, 40)};
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::vector<HGDIOBJ> loaded;
    // Keeps each handle LoadImageA returned, including those released since, so that the count
    // below can look for survivors.
    recorder.after("LoadImageA",
                   [&](const UINT_PTR *, UINT_PTR result) { loaded.push_back((HGDIOBJ)result); });
    BBDisplayShow(1);
    // Odd passes set the second file through the function and even passes the first by message.
    // The path thus changes on each pass and forces at least one load, 200 in all.
    for (int i = 0; i < 200; i++) {
        if (i % 2)
            BBDisplaySetFile(paths[i % 2].c_str());
        else
            SendMessageA(window, WM_BBDISPLAY_SETFILE, 0, (LPARAM)paths[i % 2].c_str());
        BBDisplayRepaint();
        SendMessageA(window, WM_NCPAINT, 1, 0);
    }
    ASSERT_GE(loaded.size(), 200u);
    HGDIOBJ shown = shown_bitmap(window);
    EXPECT_TRUE(is_gdi_object(shown));
    // GDI may give a released handle's value to a new object, so a handle counts as leaked only if
    // it is a live bitmap and not the shown one.
    int live = 0;
    for (HGDIOBJ bitmap : loaded)
        live += bitmap != shown && is_gdi_object(bitmap) && GetObjectType(bitmap) == OBJ_BITMAP;
    EXPECT_EQ(live, 0);
    BBDisplayUnInit();
    EXPECT_FALSE(is_gdi_object(shown) && GetObjectType(shown) == OBJ_BITMAP);
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    for (const std::string &path : paths)
        DeleteFileA(path.c_str());
}

TEST(BillboardOfAnotherProcess, CountsAsTheOneOnTheDesktop)
{
    // The child is destroyed at the end of the test, after the last check, so its window still
    // stands when find_billboard looks for it.
    ChildBillboard child;
    ASSERT_TRUE(child.started);
    // Init returns 1 because a billboard exists, though it made none here. The null handle is what
    // tells the two cases apart.
    EXPECT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    EXPECT_FALSE(BBDisplayGetCtrlHandle());
    std::string path = fixture(30, 30);
    EXPECT_EQ(BBDisplaySetFile(path.c_str()), 0);
    EXPECT_EQ(BBDisplayShow(1), 0);
    EXPECT_EQ(BBDisplayRepaint(), 0);
    EXPECT_EQ(BBDisplaySetBkgdColor(0), 0);
    EXPECT_EQ(BBDisplayUnInit(), 0);
    EXPECT_TRUE(find_billboard()) << "the other process's window stands";
    DeleteFileA(path.c_str());
}

// A window of the billboard's class and title that makes another when it is
// destroyed, so that the sweep always finds one more.
int recreated = 0;
// The static control's own procedure, saved when a window is subclassed. recreating_procedure
// passes each message on to it.
WNDPROC staticProcedure = nullptr;
LRESULT CALLBACK recreating_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

HWND make_recreating_billboard()
{
    HWND window = CreateWindowExA(0, "STATIC", PELWICK_BILLBOARD_TITLE, WS_POPUP, 0, 0, 5, 5, nullptr,
                                  nullptr, nullptr, nullptr);
    staticProcedure = (WNDPROC)SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)recreating_procedure);
    return window;
}

LRESULT CALLBACK recreating_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_DESTROY arrives while DestroyWindow is still running, so the replacement exists before
    // the sweep looks again. The cap of 2000 ends the chain even if the sweep had no limit.
    if (message == WM_DESTROY && recreated < 2000) {
        recreated++;
        make_recreating_billboard();
    }
    return CallWindowProcA(staticProcedure, window, message, wParam, lParam);
}

// Further billboards are all swept; windows that keep appearing end the
// sweep at its limit instead of holding UnInit for ever.
TEST(BillboardSweep, TakesEveryFurtherOneAndEndsAtItsLimit)
{
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    // These windows have no owner, so destroying the main billboard does not take them along and
    // the sweep has to find them itself.
    for (int i = 0; i < 20; i++)
        CreateWindowExA(0, "STATIC", PELWICK_BILLBOARD_TITLE, WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                        nullptr);
    EXPECT_NE(BBDisplayUnInit(), 0);
    EXPECT_FALSE(find_billboard()) << "twenty further billboards swept";

    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    make_recreating_billboard();
    recreated = 0;
    EXPECT_NE(BBDisplayUnInit(), 0);
    EXPECT_GE(recreated, 200) << "the sweep stopped early";
    EXPECT_LE(recreated, 300) << "the sweep went on past its limit";
    // At 2000 the procedure makes no more replacements. Without this the loop below would get a
    // new window for each one it destroys, and leftovers would fail later tests.
    recreated = 2000; // no more
    for (HWND left; (left = find_billboard());)
        DestroyWindow(left);
}

// The sweep passes over a window it cannot destroy and ends.
TEST(BillboardOfAnotherProcess, SweepEndsBesideIt)
{
    // Init has to come before the child starts, or it would count the child's window as the
    // billboard and make none of its own.
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    HWND own = BBDisplayGetCtrlHandle();
    HWND extra = CreateWindowExA(0, "STATIC", PELWICK_BILLBOARD_TITLE, WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                 nullptr, nullptr);
    ChildBillboard child;
    ASSERT_TRUE(child.started);
    // The difference of two unsigned tick counts stays right even if the counter wraps between
    // them.
    DWORD start = GetTickCount();
    EXPECT_NE(BBDisplayUnInit(), 0);
    EXPECT_LT(GetTickCount() - start, must_come_within) << "the sweep ends beside it";
    EXPECT_FALSE(IsWindow(own));
    EXPECT_FALSE(IsWindow(extra)) << "a further billboard of this thread is swept too";
    EXPECT_TRUE(find_billboard()) << "the other process's window stands";
}

} // namespace

int main(int argc, char **argv)
{
    // With no buffer and size 0 the call returns the size needed, 2 for "1" and its terminator, or
    // 0 if the variable is missing. This comes before the test setup so that the child does not
    // run the tests and start children in turn.
    if (GetEnvironmentVariableA(childVariable, nullptr, 0))
        return run_child();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
