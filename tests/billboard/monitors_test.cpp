// The billboard on two monitors side by side, as the wrapper lays them out
// for this program (PELWICK_EXPECT_PRIMARY: left, or right, where the other
// has negative coordinates): centred on the monitor that holds its owner,
// following the owner from one to the other, on the primary for the
// desktop; and where the system cannot tell monitors, centred on the
// desktop window.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Monitor {
    RECT rect;
    bool primary;
};

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    ((std::vector<Monitor> *)list)->push_back({info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}

std::vector<Monitor> monitors()
{
    std::vector<Monitor> found;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, (LPARAM)&found);
    return found;
}

POINT placed(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

std::string picture(int width, int height)
{
    std::string path = temp_path("monitors-" + std::to_string(width) + "x" + std::to_string(height) + ".bmp");
    write_bitmap(path, width, height, 24, [](int, int) { return RGB(20, 90, 160); });
    return path;
}

class Monitors : public testing::Test {
  protected:
    void SetUp() override
    {
        const char *expected = getenv("PELWICK_EXPECT_PRIMARY");
        ASSERT_TRUE(expected) << "run by the suite on two monitors";
        found = monitors();
        ASSERT_EQ(found.size(), 2u);
        primary = found[0].primary ? found[0] : found[1];
        other = found[0].primary ? found[1] : found[0];
        ASSERT_TRUE(primary.primary);
        EXPECT_EQ(primary.rect.left, 0);
        EXPECT_EQ(other.rect.left, strcmp(expected, "left") ? -1024 : 1024);
        // One owner, moved about: under Wine destroying a shown window
        // waits for the display.
        static HWND shared;
        if (!shared)
            shared = make_owner(0, 0, 640, 480);
        owner = shared;
    }
    void put_owner(const Monitor &monitor, int x)
    {
        MoveWindow(owner, monitor.rect.left + x, 100, 640, 480, TRUE);
    }
    std::vector<Monitor> found;
    Monitor primary, other;
    HWND owner = nullptr;
};

TEST_F(Monitors, TheBillboardStandsOnItsOwnersMonitor)
{
    std::string small = picture(400, 300), large = picture(1224, 918);
    for (const Monitor &monitor : {primary, other}) {
        SCOPED_TRACE(monitor.primary ? "the owner on the primary monitor" : "the owner on the other monitor");
        put_owner(monitor, 76);
        ASSERT_EQ(BBDisplayInit(owner, 0, 0, 10, 10), 1);
        HWND window = BBDisplayGetCtrlHandle();
        // The arithmetic of one screen of 1024 x 768, from the monitor's
        // corner; a picture larger than it overhangs every side.
        EXPECT_NE(BBDisplaySetFile(small.c_str()), 0);
        EXPECT_EQ(placed(window).x, monitor.rect.left + 311);
        EXPECT_EQ(placed(window).y, monitor.rect.top + 233);
        EXPECT_NE(BBDisplaySetFile(large.c_str()), 0);
        EXPECT_EQ(placed(window).x, monitor.rect.left - 101);
        EXPECT_EQ(placed(window).y, monitor.rect.top - 76);
        BBDisplayUnInit();
    }
    DeleteFileA(small.c_str());
    DeleteFileA(large.c_str());
}

// The owner moved to the other monitor takes the billboard along at the
// next repaint; one owned by the desktop stands on the primary.
TEST_F(Monitors, TheBillboardFollowsItsOwnerAndTheDesktopMeansThePrimary)
{
    std::string small = picture(400, 300);
    put_owner(primary, 50);
    ASSERT_EQ(BBDisplayInit(owner, 0, 0, 10, 10), 1);
    HWND window = BBDisplayGetCtrlHandle();
    BBDisplaySetFile(small.c_str());
    EXPECT_EQ(placed(window).x, primary.rect.left + 311);
    put_owner(other, 200);
    BBDisplayRepaint();
    EXPECT_EQ(placed(window).x, other.rect.left + 311);
    put_owner(primary, 200);
    SendMessageA(window, WM_NCPAINT, 1, 0);
    EXPECT_EQ(placed(window).x, primary.rect.left + 311);
    BBDisplayUnInit();

    ASSERT_EQ(BBDisplayInit(GetDesktopWindow(), 0, 0, 10, 10), 1);
    BBDisplaySetFile(small.c_str());
    EXPECT_EQ(placed(BBDisplayGetCtrlHandle()).x, primary.rect.left + 311);
    BBDisplayUnInit();
    DeleteFileA(small.c_str());
}

// Without the monitor functions (Windows 95, NT 4) it is centred on the
// desktop window, whatever the owner's monitor.
TEST_F(Monitors, WithoutTheMonitorFunctionsItIsCentredOnTheDesktop)
{
    std::string small = picture(400, 300);
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.replace("GetProcAddress", [](const UINT_PTR *args, UINT_PTR &result) {
        const char *name = (const char *)args[1];
        if (IS_INTRESOURCE(name) || (strcmp(name, "MonitorFromWindow") && strcmp(name, "GetMonitorInfoA")))
            return false;
        result = 0;
        return true;
    });
    put_owner(other, 76);
    ASSERT_EQ(BBDisplayInit(owner, 0, 0, 10, 10), 1);
    BBDisplaySetFile(small.c_str());
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(placed(BBDisplayGetCtrlHandle()).x, (desktop.right - desktop.left - 1) / 2 - 200);
    EXPECT_EQ(placed(BBDisplayGetCtrlHandle()).y, (desktop.bottom - desktop.top - 1) / 2 - 150);
    BBDisplayUnInit();
    DeleteFileA(small.c_str());
}

} // namespace
