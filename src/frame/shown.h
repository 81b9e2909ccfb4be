// What the elements show, as each last told it: the bar's percentage and
// mode and the status text's text.  Whoever speaks of an element elsewhere
// (screen readers, the taskbar button) reads it here, so none of them
// reaches into an element.
#ifndef PELWICK_SHOWN_H
#define PELWICK_SHOWN_H

#include <windows.h>

#include "../util/text.h"

// Records the bar's percentage; false when it was the one recorded.
bool record_percentage(int percentage);
int shown_percentage();

// Records the bar's state (PBST_NORMAL, PBST_ERROR or PBST_PAUSED) and
// whether its marquee runs; false when they were the ones recorded.
bool record_bar_mode(int state, bool marquee);
int shown_bar_state();
bool shown_marquee();

// Records the status text's text (0 for none).
void record_text(const TextField *field);
const TextField *shown_text();

#endif
