#include "billboard.h"
#include "../util/draw.h"

// Hands the bitmap to the static control.  Every bitmap it is handed is
// the picture's, which releases the one it replaces once the control has
// let go of it.
static void show_bitmap(HWND window, HBITMAP bitmap, Picture *picture)
{
    SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap);
    picture_settle(picture);
}

// Without a picture the window is black: the static control paints
// nothing where it has no bitmap, which would leave the last picture
// standing after it has been released.
static void show_no_picture(HWND window, Picture *picture)
{
    show_bitmap(window, 0, picture);
    HDC dc = GetWindowDC(window);
    RECT client;
    GetClientRect(window, &client);
    fill_solid(dc, client, RGB(0, 0, 0));
    ReleaseDC(window, dc);
}

void take_back_bitmap(HWND window)
{
    SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, 0);
}

// A file that does not load leaves the window where it stands.
BOOL billboard_paint(const BBDisplayState &billboard, Picture *picture)
{
    HWND window = billboard.window.hwnd;
    HBITMAP bitmap =
        picture_show(picture, &billboard.file, billboard.bkgdColor, 0, element_dpi(&billboard.window));
    BITMAP size;
    if (!bitmap || !GetObjectA(bitmap, sizeof size, &size)) {
        show_no_picture(window, picture);
        return 0;
    }
    POINT position = centred_position(billboard.window.parent, size.bmWidth, size.bmHeight);
    // Keeps its place in the stacking order; placing it must not take the
    // activation from the installer either.
    SetWindowPos(window, 0, position.x, position.y, size.bmWidth, size.bmHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    show_bitmap(window, bitmap, picture);
    return 1;
}
