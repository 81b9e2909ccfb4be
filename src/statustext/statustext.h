// Inside the status text: its record, and what its entries and its window
// procedure call, file by file.  The record is state.cpp's own; the other
// files are handed what they work from.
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
    StringField text;
};

// state.cpp: the record and what acts on it.
bool text_init(HWND parent, int x, int y, int width, int height);
BOOL text_uninit();
LRESULT text_show(BOOL show);
LRESULT text_repaint();
// A new text, ANSI or wide; 0 without a window or for an unreadable one.
LRESULT text_change(const char *text, const WCHAR *wideText);
// Each stores its value and repaints; 0 without a window.
LRESULT text_set_font_color(COLORREF color);
LRESULT text_set_bkgd_color(COLORREF color);
LRESULT text_set_font_height(int height);
LRESULT text_set_style(DWORD style);
void text_move(int x, int y);
void text_resize(int width, int height);
bool text_set_anchor(HWND anchor);
// The window procedure's last step.
LRESULT text_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// charset.cpp
BYTE choose_charset();

// window.cpp
LRESULT CALLBACK StatusTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// paint.cpp: one pass over the whole window, from the record.
void text_paint(HWND window, const StatusTextState &text);

#endif
