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
// The window took a new size: a live text is drawn anew for it, since a
// layered window keeps its old bitmap, or drawn as the see-through text
// that copies what lies behind it while it is too large to draw live.
void text_resized();
// The window procedure's last step.
LRESULT text_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Whether a see-through text copies what lies behind it at each painting
// (STS_TRANSPARENT, or STS_LIVE where it cannot be drawn live), and so
// steps aside at each change for its owner to repaint beneath.
bool text_copies_behind(HWND window, DWORD style);

// charset.cpp
BYTE choose_charset();

// live.cpp: the text drawn live, where the system has layered windows.
struct LiveBitmap {
    HDC memory;
    HBITMAP section;
    HGDIOBJ previous;
    BYTE *pixels; // blue, green, red, alpha; top row first
    SIZE size;
};
// Whether the window's text in that style is drawn live here: where the
// system has layered windows, and the window is no larger than a 4K
// screen.
bool text_live(HWND window, DWORD style);
// The window layered while its style is drawn live, and not otherwise.
void live_layer(HWND window, DWORD style);
// A bitmap of the client's size, black, to draw the glyphs into: the text
// in green, its shadow in red; 0 when it cannot be made.
HDC live_begin(const RECT &client, LiveBitmap *bitmap);
// The glyphs turned into the text's and the shadow's colours over nothing,
// or, drawn opaque, kept as drawn, and handed to the window; the bitmap
// released.
void live_end(HWND window, LiveBitmap *bitmap, COLORREF text, COLORREF shadow, bool opaque);

// window.cpp
LRESULT CALLBACK StatusTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// paint.cpp: one pass over the whole window, from the record.
void text_paint(HWND window, const StatusTextState &text);

#endif
