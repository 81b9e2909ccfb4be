#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"
#include "../accessible/accessible.h"

// For a change of the system's colours or of high contrast, and for the
// window's enabling or disabling.  The copy
// behind see-through text goes through BeginPaint, which draws only where
// the window is invalid: all of it is, so that the copy replaces what the
// window showed before.
static void repaint_at_once(HWND window)
{
    InvalidateRect(window, 0, FALSE);
    text_paint(window);
}

LRESULT CALLBACK StatusTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        text_paint(window);
        break;
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
        UpdateWindow(window);
        break;
    case WM_STATUSTEXT_SETTEXT:
        text_change((const char *)lParam, 0);
        break;
    case WM_STATUSTEXT_SETTEXTW:
        text_change(0, (const WCHAR *)lParam);
        break;
    case WM_SYSCOLORCHANGE:
    case WM_ENABLE:
        // The static control would paint the element blank at once.  A host
        // disables its windows while it waits (Inno Setup's Exec, a modal
        // message box), the text among them.
        repaint_at_once(window);
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            repaint_at_once(window);
        break;
    case WM_GETOBJECT:
        return accessible_answer(window, ACCESSIBLE_TEXT, wParam, lParam,
                                 element_pass_on(&statusText.window, window, message, wParam, lParam));
    }
    return element_pass_on(&statusText.window, window, message, wParam, lParam);
}
