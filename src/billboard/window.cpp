#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "billboard.h"
#include "../frame/front.h"

LRESULT CALLBACK BBDisplayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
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
        billboard_window_ends(window);
        break;
    }
    return billboard_procedure(window, message, wParam, lParam);
}
