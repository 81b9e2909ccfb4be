// What the elements show, told to whoever listens: screen readers hear of
// each change, the taskbar button follows the bar.  The elements tell it
// here; what they show is kept below (frame/shown), where the listeners
// read it.
#ifndef PELWICK_LISTENERS_H
#define PELWICK_LISTENERS_H

#include <windows.h>

#include "../util/text.h"

// A new bar: 0 percent, in the normal state, no marquee, not shown.
void forget_bar();
// The bar took this position; its listeners hear of a new one, unless
// the marquee runs, which shows none (its end gives the value back).
void tell_percentage(HWND bar, int percentage);
// The bar was shown, or hidden or removed.
void tell_bar_shown(HWND bar, bool shown);
// The bar's state or its marquee changed; a marquee that ends gives back
// the percentage, which the bar holds now.
void tell_bar_mode(HWND bar, int state, bool marquee, int percentage);

// Whether the taskbar button may follow the bar (ProgressBarShowOnTaskbar);
// returns the previous setting.
bool tell_taskbar_allowed(bool allowed);

// The shell made the taskbar anew: the button hears of the bar again.
void tell_taskbar_made_anew();

// A new status text: empty.
void forget_text();
// The status text took this text.
void tell_text(HWND text, const TextField *shown);

// The element's window is about to go: whoever holds on to what it said
// is cut off from it.
void tell_removed(HWND element);

#endif
