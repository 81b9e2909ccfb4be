// The window pattern that the three elements share: a hidden popup of the
// static-control class, subclassed, every message passed on.
#ifndef PELWICK_ELEMENT_H
#define PELWICK_ELEMENT_H

#include <windows.h>

struct ElementWindow {
    HWND parent;
    HWND hwnd; // 0 while there is none
    int x;
    int y;
    int width;
    int height;
    WNDPROC oldWndProc;
    // How it follows its owner (frame/follow.h): the window it stands on,
    // or 0, and then its offset from the owner's top-left corner, or its
    // top-right one when the owner is mirrored; and whether the caller
    // showed it, whatever its owner's window does.
    HWND anchor;
    POINT offset;
    bool shown;
};

// Every element is a window of the system's static-control class.
extern const char elementClass[];

// Fills the window part of a record afresh; no window yet.
void element_reset(ElementWindow *element, HWND parent, int x, int y, int width, int height);

// Creates the hidden popup owned by element->parent.  Returns whether the
// window exists.
bool element_create(ElementWindow *element, const char *title, DWORD style);

// Puts the family's procedure in front of the static control's.  A window
// that cannot take it would never paint as the element: it is destroyed,
// and false returned.
bool element_subclass(ElementWindow *element, WNDPROC procedure);

// Sends WM_PAINT so the element's procedure paints before this returns.
LRESULT element_repaint(const ElementWindow *element);

// Puts the window at the record's rectangle, and has the platform repaint
// it; nothing without a window.
void element_place(const ElementWindow *element);
void element_bring_to_front(const ElementWindow *element);

// Hides and destroys the window; the record forgets it, so no later call
// acts on a handle that may by then name another window.
BOOL element_destroy(ElementWindow *element);

// The owner's window reads right to left (WS_EX_RTLREADING), or is laid out
// mirrored, which reads so too (WS_EX_LAYOUTRTL).
bool owner_reads_right_to_left(const ElementWindow *element);
// The owner's window is laid out mirrored: its controls count from its
// right edge.
bool owner_mirrored(const ElementWindow *element);

// The DPI the element is drawn for: its owner's (GetDpiForWindow, Windows
// 10 on), or, for an owner of another process such as the desktop, its own
// window's, which is its thread's; where the system has no such function,
// the screen's LOGPIXELSY.  A host the system stretches, unaware of DPI,
// sees 96.
int element_dpi(const ElementWindow *element);

// What every element procedure does last.
LRESULT element_pass_on(const ElementWindow *element, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam);

// The caller's truth arguments count by their low byte only.
inline bool low_byte_true(BOOL value)
{
    return (value & 0xFF) != 0;
}

#endif
