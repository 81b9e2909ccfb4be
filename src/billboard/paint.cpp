/*
 * Handles the messages of the picture's window before the static control does. Painting the frame
 * or taking a new file redraws the picture first and the bar and text after it, so they are not
 * left covered. Cases that break out of the switch then go on to the control's own procedure.
 */
#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "../progressbar/progressbar.h"
#include "../statustext/statustext.h"
#include "billboard.h"
#include "../accessible/accessible.h"

// The bar and the text stand in front of the picture, freshly painted.
static void keep_in_front()
{
    ProgressBarBringToFront();
    ProgressBarRepaint();
    StatusTextBringToFront();
    StatusTextRepaint();
}

LRESULT CALLBACK BBDisplayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYNCPAINT:
    case WM_ERASEBKGND:
        UpdateWindow(window);
        break;
    case WM_NCPAINT:
        BBDisplayRepaint();
        keep_in_front();
        break;
    case WM_BBDISPLAY_SETFILE:
        BBDisplaySetFile((const char *)lParam);
        keep_in_front();
        break;
    case WM_BBDISPLAY_SETFILEW:
        BBDisplaySetFileW((const WCHAR *)lParam);
        keep_in_front();
        break;
    case WM_DESTROY:
        // element_destroy clears the record only after DestroyWindow returns, so the handle still
        // matches here and the picture is released too.
        release_shown_bitmap(window);
        break;
    case WM_GETOBJECT:
        return accessible_answer(window, ACCESSIBLE_PICTURE, wParam, lParam,
                                 element_pass_on(&billboard.window, window, message, wParam, lParam));
    }
    return element_pass_on(&billboard.window, window, message, wParam, lParam);
}
