// A progress on the taskbar button of the window that owns it, through the
// shell's ITaskbarList3 (Windows 7 on).  COM is never set up for it: where
// the interface is missing, or COM is not set up on the element's thread,
// nothing shows and nothing fails.
#ifndef PELWICK_TASKBAR_H
#define PELWICK_TASKBAR_H

#include <windows.h>

// The progress of the element's window as it stands now: a percentage, a
// state (PBST_NORMAL, PBST_ERROR or PBST_PAUSED), and whether it is busy,
// which the button shows as a marquee of its own (error and paused win).
// The button follows the window that last told one.
void taskbar_progress(HWND element, int percentage, int state, bool busy);
// The element was shown or hidden: its owner's button shows its progress
// while it is shown.
void taskbar_shown(HWND element, bool shown);
// The element's window goes: the button shows no progress.
void taskbar_gone(HWND element);

// What the element's window heard: "TaskbarCreated", which the shell sends
// every top-level window when it has made the taskbar anew (Explorer
// restarted), has the button shown through a new object.
void taskbar_heard(HWND element, UINT message);

// Whether a progress may show on the button at all; returns the previous
// setting.  It holds until changed.
bool taskbar_allow(bool allowed);

#endif
