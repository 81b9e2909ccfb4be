#include "progressbar.h"
#include "worker.h"

// The worker raises the bar one point per interval up to one short of the
// next step, in the normal state, and moves the marquee's block while the
// marquee runs (the creep waits meanwhile).  Its tick asks the bar's own
// thread to do it, so that the record changes, and its listeners hear of
// it, on the thread that owns the window, the taskbar's and the screen
// readers' objects among them.

// The wait after the tick the bar's thread last made, for the worker.
static DWORD nextWait;

static bool at_limit(int position)
{
    int limit = (progressBar.curStep + 1) * progressBar.stepSize - 1;
    return position >= limit || position >= progressBar.rangeMax - 1;
}

static bool creep_goes()
{
    return progressBar.creeping && barMode.state == PBST_NORMAL;
}

LRESULT creep_tick()
{
    if (barMode.marquee) {
        barMode.marqueeLead = marquee_moved(barMode.marqueeLead, progressBar.window.width - 2);
        bar_repaint();
        nextWait = barMode.marqueeInterval;
        return 1;
    }
    int position = progressBar.position;
    if (!creep_goes() || at_limit(position))
        return 0;
    bar_store_position(position + 1);
    nextWait = progressBar.interval;
    return 1;
}

// On the worker's thread.  A window that has gone answers 0.
static bool ask_for_tick(DWORD *wait)
{
    HWND bar = progressBar.window.hwnd;
    if (!bar || !SendMessageA(bar, WM_PROGRESSBAR_TICK, 0, 0))
        return false;
    *wait = nextWait;
    return true;
}

void creep_hold()
{
    ticker_hold();
}

// The marquee waits its interval before its first move; the creep makes
// its first point at once.
bool creep_go_on()
{
    if (!progressBar.window.hwnd)
        return true;
    if (!ticker_running() && !progressBar.creeping && !barMode.marquee)
        return true;
    return ticker_go_on(ask_for_tick, barMode.marquee ? barMode.marqueeInterval : 0);
}

void creep_end()
{
    ticker_end();
}
