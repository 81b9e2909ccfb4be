// What the elements show, as each last told it: the percentage the bar
// paints and the text the status text shows.  Whoever speaks of an element
// elsewhere (screen readers, the taskbar button) reads it here, so none of
// them reaches into an element.
#ifndef PELWICK_SHOWN_H
#define PELWICK_SHOWN_H

#include <windows.h>

#include "../util/text.h"

// The bar shows this percentage; false when it showed it already.
bool show_percentage(int percentage);
int shown_percentage();

// The bar is in this state (PBST_NORMAL, PBST_ERROR or PBST_PAUSED), with
// or without its marquee; false when it was already.
bool show_bar_mode(int state, bool marquee);
int shown_bar_state();
bool shown_marquee();

// The status text shows this text (0 for none).
void show_text(const TextField *field);
const TextField *shown_text();

#endif
