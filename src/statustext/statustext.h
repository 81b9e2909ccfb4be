/*
 * Gathers the status text's window, colours, font height, charset, style and string in one shared
 * record, declared beside its window procedure.
 */
#ifndef PELWICK_STATUSTEXT_H
#define PELWICK_STATUSTEXT_H

#include "../frame/element.h"
#include "../util/text.h"

struct StatusTextState {
    ElementWindow window;
    COLORREF fontColor;
    COLORREF bkgdColor;
    int fontHeight;
    BYTE charset;
    DWORD style;
    TextField text;
};

extern StatusTextState statusText;

void StatusTextBringToFront();
LRESULT CALLBACK StatusTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
