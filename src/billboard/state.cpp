#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "billboard.h"
#include "../frame/lifetime.h"
#include "../listeners/listeners.h"

#include <oleacc.h>

static BBDisplayState billboard;
static Picture picture; // what the window shows, kept while the file stays

static const DWORD windowStyle = WS_POPUP | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_NOTIFY | SS_BITMAP;

// The static control paints the picture itself.
static const ElementKind billboardKind = {PELWICK_BILLBOARD_TITLE, windowStyle,   BBDisplayWndProc, 0,
                                          ROLE_SYSTEM_GRAPHIC,     NO_FRONT_PLACE};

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
    return element_open(&billboard.window, billboardKind);
}

// Closes the record's window, then destroys every further billboard found;
// one that cannot be destroyed (another thread's or process's) is passed
// over.  The result is that of the record's window or of the last one
// destroyed.
BOOL billboard_uninit()
{
    if (!billboard.window.hwnd)
        return 0;
    BOOL result = element_close(&billboard.window);
    HWND after = 0;
    for (int found = 0; found < SWEEP_LIMIT; found++) {
        HWND window = find_billboard(after);
        if (!window)
            break;
        tell_gone(window);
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

BOOL billboard_repaint()
{
    if (!billboard.window.hwnd)
        return 0;
    return billboard_paint(billboard, &picture);
}

BOOL billboard_set_file(const char *path, const WCHAR *widePath)
{
    if (!set_field(&billboard.file, pathBound, path, widePath))
        return 0;
    return billboard_repaint();
}

BOOL billboard_set_color(COLORREF color)
{
    billboard.bkgdColor = color;
    return billboard_repaint();
}

HWND billboard_window()
{
    return billboard.window.hwnd;
}

BOOL billboard_stand_behind(HWND window)
{
    if (!billboard.window.hwnd || !IsWindow(window))
        return 0;
    stand_behind(billboard.window.hwnd, window);
    return 1;
}

void billboard_window_ends(HWND window)
{
    take_back_bitmap(window);
    if (window == billboard.window.hwnd)
        picture_release(&picture);
}

LRESULT billboard_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return element_procedure(&billboard.window, billboardKind, window, message, wParam, lParam);
}
