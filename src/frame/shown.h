// What the elements show, as each tells it where it shows it: the
// percentage the bar paints, whether the bar stands on the screen, and the
// text the status text shows.  Whoever speaks of an element elsewhere
// (screen readers, the taskbar button) reads it here and hears of each
// change from here, so none of them reaches into an element.
#ifndef PELWICK_SHOWN_H
#define PELWICK_SHOWN_H

#include <windows.h>

#include "../util/text.h"

// A new bar: 0 percent, not shown.
void forget_bar();
// The bar painted this percentage; its listeners hear of a new one.
void tell_percentage(HWND bar, int percentage);
// The bar was shown, or hidden or removed.
void tell_bar_shown(HWND bar, bool shown);
int shown_percentage();

// A new status text: empty.
void forget_text();
// The status text took this text.
void tell_text(HWND text, const TextField *shown);
const TextField *shown_text();

#endif
