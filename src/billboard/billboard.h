// Inside the billboard: its record, and what its entries and its window
// procedure call, file by file.  The record is state.cpp's own; the other
// files are handed what they work from.
#ifndef PELWICK_BILLBOARD_H
#define PELWICK_BILLBOARD_H

#include "../frame/element.h"
#include "../picture/picture.h"
#include "../util/text.h"

struct BBDisplayState {
    ElementWindow window;
    StringField file;
    COLORREF bkgdColor; // what shows through the picture's transparent parts
};

// state.cpp: the record, the one billboard on the desktop, and its file.
bool billboard_init(HWND parent, int x, int y, int width, int height);
BOOL billboard_uninit();
BOOL billboard_show(BOOL show);
BOOL billboard_repaint();
// A new file, ANSI or wide, shown at once; 0 when it cannot be.
BOOL billboard_set_file(const char *path, const WCHAR *widePath);
BOOL billboard_set_color(COLORREF color);
HWND billboard_window();
BOOL billboard_stand_behind(HWND window);
// The window goes: the bitmap it shows is taken back and released.
void billboard_window_ends(HWND window);
// The window procedure's last step.
LRESULT billboard_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// paint.cpp
// Sizes and centres the window on the file's picture, made anew when the
// file has changed (the picture keeps what the window shows), and shows
// it; 0 without a picture.
BOOL billboard_paint(const BBDisplayState &billboard, Picture *picture);
// Takes the shown bitmap back from the window.
void take_back_bitmap(HWND window);

// placement.cpp: where the window of a picture of that size stands,
// centred on the owner's monitor; and the billboard put behind a window.
POINT centred_position(HWND owner, int width, int height);
void stand_behind(HWND billboard, HWND window);

// window.cpp
LRESULT CALLBACK BBDisplayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
