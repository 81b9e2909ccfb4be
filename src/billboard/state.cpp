#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "billboard.h"
#include "../listeners/listeners.h"

BBDisplayState billboard;

static const DWORD windowStyle = WS_POPUP | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_NOTIFY | SS_BITMAP;

// Enough for every billboard a desktop can hold; the sweep ends even if
// windows keep appearing.
enum { SWEEP_LIMIT = 256 };

static HWND find_billboard(HWND after)
{
    return FindWindowExA(0, after, elementClass, PELWICK_BILLBOARD_TITLE);
}

bool billboard_init(HWND parent, int x, int y, int width, int height)
{
    if (find_billboard(0))
        return true;
    memset(&billboard, 0, sizeof billboard);
    element_reset(&billboard.window, parent, x, y, width, height);
    if (!element_create(&billboard.window, PELWICK_BILLBOARD_TITLE, windowStyle))
        return false;
    return element_subclass(&billboard.window, BBDisplayWndProc);
}

// Destroys the record's window, then every further billboard found; one
// that cannot be destroyed (another thread's or process's) is passed over.
// The result is that of the record's window or of the last one destroyed.
BOOL billboard_uninit()
{
    if (!billboard.window.hwnd)
        return 0;
    tell_removed(billboard.window.hwnd);
    BOOL result = element_destroy(&billboard.window);
    HWND after = 0;
    for (int found = 0; found < SWEEP_LIMIT; found++) {
        HWND window = find_billboard(after);
        if (!window)
            break;
        tell_removed(window);
        if (DestroyWindow(window))
            result = TRUE;
        else
            after = window;
    }
    return result;
}

BOOL billboard_show(BOOL show)
{
    if (!billboard.window.hwnd)
        return 0;
    return ShowWindow(billboard.window.hwnd, low_byte_true(show) ? SW_SHOWNA : SW_HIDE);
}

BOOL billboard_set_file(const char *path, const WCHAR *widePath)
{
    if (!(widePath ? set_wide_path(&billboard.file, widePath) : set_path(&billboard.file, path)))
        return 0;
    return billboard_repaint();
}

BOOL billboard_set_color(COLORREF color)
{
    billboard.bkgdColor = color;
    if (!billboard.window.hwnd)
        return 0;
    return billboard_repaint();
}
