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

LRESULT CALLBACK BBDisplayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Where the window of a picture of that size stands: centred on the
// owner's monitor.
POINT centred_position(HWND owner, int width, int height);

// Takes the shown bitmap back from the window and releases it.
void release_shown_bitmap(HWND window);

#endif
