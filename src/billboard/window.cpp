#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "billboard.h"
#include "../accessible/accessible.h"
#include "../frame/front.h"

LRESULT CALLBACK BBDisplayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYNCPAINT:
    case WM_ERASEBKGND:
        UpdateWindow(window);
        break;
    case WM_NCPAINT:
        billboard_repaint();
        front_bring_forward();
        break;
    case WM_BBDISPLAY_SETFILE:
        billboard_set_file((const char *)lParam, 0);
        front_bring_forward();
        break;
    case WM_BBDISPLAY_SETFILEW:
        billboard_set_file(0, (const WCHAR *)lParam);
        front_bring_forward();
        break;
    case WM_DESTROY:
        release_shown_bitmap(window);
        break;
    case WM_GETOBJECT:
        return accessible_answer(window, ACCESSIBLE_PICTURE, wParam, lParam,
                                 element_pass_on(&billboard.window, window, message, wParam, lParam));
    }
    return element_pass_on(&billboard.window, window, message, wParam, lParam);
}
