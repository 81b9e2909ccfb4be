#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "billboard.h"
#include "../util/draw.h"
#include "../listeners/listeners.h"

BBDisplayState billboard;

static const char billboardClass[] = "STATIC";
static const DWORD windowStyle = WS_POPUP | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_NOTIFY | SS_BITMAP;

// Enough for every billboard a desktop can hold; the sweep ends even if
// windows keep appearing.
enum { SWEEP_LIMIT = 256 };

static HWND find_billboard(HWND after)
{
    return FindWindowExA(0, after, billboardClass, PELWICK_BILLBOARD_TITLE);
}

// Hands the bitmap to the static control.  Every bitmap it is handed is
// the picture's, which releases the one it replaces once the control has
// let go of it.
static void show_bitmap(HWND window, HBITMAP bitmap)
{
    SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap);
    picture_settle(&billboard.picture);
}

// Without a picture the window is black, as before its first one: the
// static control paints nothing where it has no bitmap, which would leave
// the last picture standing after it has been released.
static void show_no_picture(HWND window)
{
    show_bitmap(window, 0);
    HDC dc = GetWindowDC(window);
    RECT client;
    GetClientRect(window, &client);
    fill_solid(dc, client, RGB(0, 0, 0));
    ReleaseDC(window, dc);
}

void release_shown_bitmap(HWND window)
{
    SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, 0);
    if (window == billboard.window.hwnd)
        picture_release(&billboard.picture);
}

extern "C" {

PELWICK_BYTE WINAPI BBDisplayInit(HWND parent, int x, int y, int width, int height)
{
    if (find_billboard(0))
        return 1;
    memset(&billboard, 0, sizeof billboard);
    element_reset(&billboard.window, parent, x, y, width, height);
    if (!element_create(&billboard.window, billboardClass, PELWICK_BILLBOARD_TITLE, windowStyle))
        return 0;
    return element_subclass(&billboard.window, BBDisplayWndProc);
}

// Destroys the record's window, then every further billboard found; one
// that cannot be destroyed (another thread's or process's) is passed over.
// The result is that of the record's window or of the last one destroyed.
BOOL WINAPI BBDisplayUnInit(void)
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

BOOL WINAPI BBDisplayShow(BOOL show)
{
    if (!billboard.window.hwnd)
        return 0;
    return ShowWindow(billboard.window.hwnd, low_byte_true(show) ? SW_SHOWNA : SW_HIDE);
}

// Sizes and centres the window on the file's picture, loaded anew when
// the file has changed, and shows it.  A file that does not load leaves the
// window where it stands, with no picture.
BOOL WINAPI BBDisplayRepaint(void)
{
    HWND window = billboard.window.hwnd;
    if (!window)
        return 0;
    HBITMAP bitmap = picture_show(&billboard.picture, &billboard.file, billboard.bkgdColor, 0);
    BITMAP size;
    if (!bitmap || !GetObjectA(bitmap, sizeof size, &size)) {
        show_no_picture(window);
        return 0;
    }
    POINT position = centred_position(billboard.window.parent, size.bmWidth, size.bmHeight);
    // Keeps its place in the stacking order; placing it must not take the
    // activation from the installer either.
    SetWindowPos(window, 0, position.x, position.y, size.bmWidth, size.bmHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    show_bitmap(window, bitmap);
    return 1;
}

BOOL WINAPI BBDisplaySetFile(const char *path)
{
    if (!set_path(&billboard.file, path))
        return 0;
    return BBDisplayRepaint();
}

BOOL WINAPI BBDisplaySetFileW(const WCHAR *path)
{
    if (!set_wide_path(&billboard.file, path))
        return 0;
    return BBDisplayRepaint();
}

BOOL WINAPI BBDisplaySetBkgdColor(COLORREF color)
{
    billboard.bkgdColor = color;
    if (!billboard.window.hwnd)
        return 0;
    return BBDisplayRepaint();
}

HWND WINAPI BBDisplayGetCtrlHandle(void)
{
    return billboard.window.hwnd;
}
}
