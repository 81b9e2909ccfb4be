// What an element shows, told to those who show it elsewhere: each
// element's object for screen readers, and the taskbar button of the
// window that owns a progress.  An element tells it here, where it changes,
// with the values it concerns, and each listener keeps what it needs;
// nothing here knows one element from another.
#ifndef PELWICK_LISTENERS_H
#define PELWICK_LISTENERS_H

#include <windows.h>

#include "../util/text.h"

// A progress as its element shows it: a percentage, a state (PBST_NORMAL,
// PBST_ERROR or PBST_PAUSED), and whether it is busy, showing no
// percentage while it works for a time unknown (a marquee).
struct Progress {
    int percentage;
    int state;
    bool busy;
};

// The element's progress as it stands now.  A new element's listeners
// take it to stand at 0 percent, normal, not busy, until told otherwise.
void tell_progress(HWND element, const Progress &progress);

// The element was shown, or hidden: a progress shows on the taskbar button
// while its element is shown.
void tell_shown(HWND element, bool shown);

// The element's text, its name for screen readers.
void tell_name(HWND element, const StringField *name);

// The element's window is about to go: what was told of it is forgotten,
// and whoever holds on to its object is cut off from it.
void tell_gone(HWND element);

// For the element's window procedure: the answer to WM_GETOBJECT, given
// the static control's own and the element's role (ROLE_SYSTEM_...), and
// what the window hears from the shell.
LRESULT answer_object_request(HWND element, LONG role, WPARAM wParam, LPARAM lParam, LRESULT passedOn);
void hear_shell(HWND element, UINT message);

// Whether a progress may show on the taskbar button at all; returns the
// previous setting, which holds until changed.
bool allow_taskbar_progress(bool allowed);

#endif
