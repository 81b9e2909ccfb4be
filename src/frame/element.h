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
};

// What makes an element of its kind: its window's title, style and
// procedure, how it paints itself (0 for one the static control paints),
// its role for screen readers, and whether it stands over its owner's
// window, following it, in front of the billboard (the places of front.h),
// or not (NO_FRONT_PLACE).
struct ElementKind {
    const char *title;
    DWORD style;
    WNDPROC procedure;
    void (*paint)(HWND window);
    LONG role;
    int frontPlace;
};

enum { NO_FRONT_PLACE = -1 };

// Every element is a window of the system's static-control class.
extern const char elementClass[];

// Fills the window part of a record afresh; no window yet.
void element_reset(ElementWindow *element, HWND parent, int x, int y, int width, int height);

// Sends WM_PAINT so the element's procedure paints before this returns.
LRESULT element_repaint(const ElementWindow *element);

// Puts the window at the record's rectangle, and has the platform repaint
// it; nothing without a window.
void element_place(const ElementWindow *element);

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

// What every element's procedure ends with, for the messages the elements
// take alike: painting where the kind paints itself (on WM_PAINT, and at
// once where the static control would paint the element blank: the
// system's colours or high contrast changing, the window enabled or
// disabled), updating for the erase and synchronous-paint requests, the
// element's object for screen readers and what the shell tells every
// window; then the message handed on to the static control, whose answer
// is returned.
LRESULT element_procedure(const ElementWindow *element, const ElementKind &kind, HWND window, UINT message,
                          WPARAM wParam, LPARAM lParam);

// Hands the message on to the static control.
LRESULT element_pass_on(const ElementWindow *element, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam);

// The caller's truth arguments count by their low byte only.
inline bool low_byte_true(BOOL value)
{
    return (value & 0xFF) != 0;
}

#endif
