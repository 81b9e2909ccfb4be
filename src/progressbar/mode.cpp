#include "progressbar.h"
#include "../listeners/listeners.h"

COLORREF state_color(int state)
{
    return state == PBST_ERROR ? barMode.errorColor : barMode.pausedColor;
}

// A change of state or marquee: the worker is held while it is made, so
// that it neither creeps nor moves the block meanwhile, and then goes on
// as the new mode lets it; the bar shows it at once, and its listeners
// hear.
static void change_mode(int state, bool marquee, DWORD interval)
{
    HWND bar = progressBar.window.hwnd;
    if (bar)
        creep_hold();
    bool starts = marquee && !barMode.marquee;
    barMode.state = state;
    barMode.marquee = marquee;
    barMode.marqueeInterval = interval ? interval : marqueeDefaultMs;
    if (starts)
        barMode.marqueeLead = marquee_entry(progressBar.window.width - 2);
    if (!bar)
        return;
    tell_bar_mode(bar, state, marquee, progressBar.position);
    bar_repaint();
    creep_go_on();
}

int bar_set_state(int state)
{
    if (state != PBST_NORMAL && state != PBST_ERROR && state != PBST_PAUSED)
        return 0;
    int previous = barMode.state;
    if (state != previous)
        change_mode(state, barMode.marquee, barMode.marqueeInterval);
    return previous;
}

bool bar_set_marquee(bool on, DWORD milliseconds)
{
    bool previous = barMode.marquee;
    if (on || previous)
        change_mode(barMode.state, on, on ? milliseconds : barMode.marqueeInterval);
    return previous;
}
