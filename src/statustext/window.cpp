#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"

LRESULT CALLBACK StatusTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_STATUSTEXT_SETTEXT:
        text_change((const char *)lParam, 0);
        break;
    case WM_STATUSTEXT_SETTEXTW:
        text_change(0, (const WCHAR *)lParam);
        break;
    case WM_SIZE:
        text_resized();
        break;
    }
    return text_procedure(window, message, wParam, lParam);
}
