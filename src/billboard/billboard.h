// Inside the billboard: its record, and what its entries and its window
// procedure call, file by file.
#ifndef PELWICK_BILLBOARD_H
#define PELWICK_BILLBOARD_H

#include "../frame/element.h"
#include "../picture/picture.h"
#include "../util/text.h"

struct BBDisplayState {
    ElementWindow window;
    PathField file;
    COLORREF bkgdColor; // what shows through the picture's transparent parts
    Picture picture;    // what the window shows, kept while the file stays
};

extern BBDisplayState billboard;

// state.cpp: the record, the one billboard on the desktop, and its file.
bool billboard_init(HWND parent, int x, int y, int width, int height);
BOOL billboard_uninit();
BOOL billboard_show(BOOL show);
// A new file, ANSI or wide, shown at once; 0 when it cannot be.
BOOL billboard_set_file(const char *path, const WCHAR *widePath);
BOOL billboard_set_color(COLORREF color);

// paint.cpp
// Sizes and centres the window on the file's picture, loaded anew when the
// file has changed, and shows it; 0 without a window or a picture.
BOOL billboard_repaint();
// Takes the shown bitmap back from the window and releases it.
void release_shown_bitmap(HWND window);

// placement.cpp: where the window of a picture of that size stands,
// centred on the owner's monitor.
POINT centred_position(HWND owner, int width, int height);

// window.cpp
LRESULT CALLBACK BBDisplayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
