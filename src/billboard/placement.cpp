#include "billboard.h"
#include "../frame/front.h"
#include "../util/platform.h"

typedef HMONITOR(WINAPI *MonitorFromWindowProcedure)(HWND, DWORD);
typedef BOOL(WINAPI *GetMonitorInfoProcedure)(HMONITOR, LPMONITORINFO);

// The monitor that holds the owner (the primary for the desktop or a window
// on none), or the screen where the system knows no monitors: Windows 95
// and NT 4.
static RECT owner_screen(HWND owner)
{
    RECT screen;
    GetClientRect(GetDesktopWindow(), &screen);
    MonitorFromWindowProcedure monitorFromWindow =
        (MonitorFromWindowProcedure)(void (*)())system_function("user32.dll", "MonitorFromWindow");
    GetMonitorInfoProcedure getMonitorInfo =
        (GetMonitorInfoProcedure)(void (*)())system_function("user32.dll", "GetMonitorInfoA");
    if (!monitorFromWindow || !getMonitorInfo)
        return screen;
    MONITORINFO info;
    info.cbSize = sizeof info;
    HMONITOR monitor = monitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY);
    if (!monitor || !getMonitorInfo(monitor, &info))
        return screen;
    return info.rcMonitor;
}

// Centred on the size less one pixel, each extent halved on its own, and
// not kept on the screen: a picture larger than it overhangs every side.
POINT centred_position(HWND owner, int width, int height)
{
    RECT screen = owner_screen(owner);
    POINT position = {screen.left + (screen.right - screen.left - 1) / 2 - width / 2,
                      screen.top + (screen.bottom - screen.top - 1) / 2 - height / 2};
    return position;
}

// At the bottom of the stacking order, where its repaints leave it, with
// the window in front of it and of the screen.  Some window systems keep a
// newly shown popup above every window that has not come to the top since,
// so the window comes to the top first, while it has still to pass the
// billboard there.
void stand_behind(HWND billboard, HWND window)
{
    front_raise(window);
    SetWindowPos(billboard, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}
