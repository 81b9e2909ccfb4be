#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"
#include "../listeners/listeners.h"

// The platform's own marquee moves every 30 ms unless told otherwise.
static const DWORD defaultMarqueeMs = 30;

// The state colours are the critical and caution fills of today's Windows.
BarMode barMode = {PBST_NORMAL, false, defaultMarqueeMs, 0, RGB(196, 43, 28), RGB(157, 93, 0)};

void reset_bar_mode()
{
    barMode.state = PBST_NORMAL;
    barMode.marquee = false;
    barMode.marqueeInterval = defaultMarqueeMs;
    barMode.marqueeLead = 0;
}

COLORREF state_color(int state)
{
    return state == PBST_ERROR ? barMode.errorColor : barMode.pausedColor;
}

int marquee_block(int innerWidth)
{
    return innerWidth / 5 > 1 ? innerWidth / 5 : 1;
}

// The block's move each interval: a fiftieth of the inner width, at least
// a pixel.  It enters at the start edge a move in.
static int marquee_step(int innerWidth)
{
    return innerWidth / 50 > 1 ? innerWidth / 50 : 1;
}

static int inner_width()
{
    return progressBar.window.width - 2;
}

void move_marquee_block()
{
    int innerWidth = inner_width();
    int lead = barMode.marqueeLead + marquee_step(innerWidth);
    barMode.marqueeLead = lead - marquee_block(innerWidth) >= innerWidth ? marquee_step(innerWidth) : lead;
}

// A change of state or marquee: the worker is parked while it is made, so
// that it neither creeps nor moves the block meanwhile, and then goes on as
// the new mode lets it; the bar shows it at once, and its listeners hear.
static void change_mode(int state, bool marquee, DWORD interval)
{
    HWND bar = progressBar.window.hwnd;
    if (bar)
        pause_creep_worker();
    bool starts = marquee && !barMode.marquee;
    barMode.state = state;
    barMode.marquee = marquee;
    barMode.marqueeInterval = interval ? interval : defaultMarqueeMs;
    if (starts)
        barMode.marqueeLead = marquee_step(inner_width());
    if (!bar)
        return;
    tell_bar_mode(bar, state, marquee, progressBar.position);
    ProgressBarRepaint();
    resume_creep_worker();
}

extern "C" {

int WINAPI ProgressBarSetState(int state)
{
    if (state != PBST_NORMAL && state != PBST_ERROR && state != PBST_PAUSED)
        return 0;
    int previous = barMode.state;
    if (state != previous)
        change_mode(state, barMode.marquee, barMode.marqueeInterval);
    return previous;
}

PELWICK_BYTE WINAPI ProgressBarSetMarquee(BOOL on, DWORD milliseconds)
{
    bool previous = barMode.marquee;
    bool marquee = low_byte_true(on);
    if (marquee || previous)
        change_mode(barMode.state, marquee, marquee ? milliseconds : barMode.marqueeInterval);
    return previous;
}

PELWICK_BYTE WINAPI ProgressBarSetStateColors(COLORREF error, COLORREF paused)
{
    barMode.errorColor = error;
    barMode.pausedColor = paused;
    return 1;
}
}
