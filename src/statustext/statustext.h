// Inside the status text: its record, and what its entries and its window
// procedure call, file by file.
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

// state.cpp: the record and what acts on it.
bool text_init(HWND parent, int x, int y, int width, int height);
BOOL text_uninit();
LRESULT text_show(BOOL show);
LRESULT text_repaint();
// A new text, ANSI or wide; 0 without a window or for an unreadable one.
LRESULT text_change(const char *text, const WCHAR *wideText);
// Stores a colour, font height or style and repaints; 0 without a window.
LRESULT text_store(DWORD *field, DWORD value);

// charset.cpp
BYTE choose_charset();

// window.cpp
LRESULT CALLBACK StatusTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// paint.cpp: one pass over the whole window.
void text_paint(HWND window);

#endif
