// The bar's percentage on the taskbar button of the installer's window,
// through the shell's ITaskbarList3 (Windows 7 on).  COM is never set up
// for it: where the interface is missing, or COM is not set up on the
// element's thread, nothing shows and nothing fails.
#ifndef PELWICK_TASKBAR_H
#define PELWICK_TASKBAR_H

#include <windows.h>

// The bar is shown: its owner's button shows the percentage it shows.
void taskbar_show(HWND bar);
// A new percentage while shown.
void taskbar_progress(int percentage);
// A new state or marquee of the bar's, as the bar shows it now.
void taskbar_mode();
// The bar is hidden or gone: the button shows no progress.
void taskbar_clear();

// Whether the bar may show on the button at all; returns the previous
// setting.  It holds until changed, across the bar's Init.
bool taskbar_allow(bool allowed);

// The message the shell sends every top-level window when it has made the
// taskbar anew (Explorer restarted): "TaskbarCreated".
UINT taskbar_created_message();
// The taskbar was made anew: a shown bar tells its button again, through a
// new object; a hidden one, or one turned off, tells nothing.
void taskbar_made_anew();

#endif
