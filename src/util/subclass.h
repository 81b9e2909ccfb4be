// Hears what another window is sent: a procedure of ours stands in front
// of the window's own, hands every message on to it unchanged, and then
// tells the function it was given.  For the installer's windows, which the
// library does not own.  It knows nothing of who listens.
//
// A window procedure in front of another's cannot always be taken away
// again: when something else has since put its own in front of ours, it
// holds ours as the one to hand on to.  Ours then stays, handing every
// message on and telling nobody, and the library keeps itself loaded for
// good, so that the window never runs code of an unloaded library.
#ifndef PELWICK_SUBCLASS_H
#define PELWICK_SUBCLASS_H

#include <windows.h>

// Told of WM_WINDOWPOSCHANGED and WM_NCDESTROY, once the window's own
// procedure has handled them.
typedef void (*HearFunction)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// How many windows may be heard at once, those that could not be let go
// included.
enum { SUBCLASS_LIMIT = 24 };

// Starts hearing a window of this thread's; false when it cannot be heard
// (another thread's, or no room left).  A window heard already is heard by
// the new function from then on.
bool subclass_listen(HWND window, HearFunction hear);

// Stops hearing the window, as the header says.
void subclass_stop(HWND window);

#endif
