// Hears what another window is sent: a procedure of ours stands in front
// of the window's own, hands every message on to it unchanged, and then
// tells the listener of each message it asked for.  For the installer's
// windows, which the library does not own.  It knows nothing of who
// listens, nor of what the messages mean.
//
// A window procedure in front of another's cannot always be taken away
// again: when something else has since put its own in front of ours, it
// holds ours as the one to hand on to.  Ours then stays, handing every
// message on and telling nobody, and the library keeps itself loaded for
// good, so that the window never runs code of an unloaded library.
#ifndef PELWICK_SUBCLASS_H
#define PELWICK_SUBCLASS_H

#include <windows.h>

// What a listener hears: the messages it asks for, each told to the
// function once the window's own procedure has handled it, and the
// window's last message (its WM_NCDESTROY), after which nothing more
// reaches ours and its place comes free, heard or let go.
struct Hearing {
    const UINT *messages;
    int count;
    UINT last;
    void (*hear)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// How many windows may be heard at once, those that could not be let go
// included.
enum { SUBCLASS_LIMIT = 24 };

// Starts hearing a window of this thread's; false when it cannot be heard
// (another thread's, or no room left).  A window heard already is heard by
// the new listener from then on.
bool subclass_listen(HWND window, const Hearing *hearing);

// Stops hearing the window, as the header says.
void subclass_stop(HWND window);

#endif
