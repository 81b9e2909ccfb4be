#include "progressbar.h"

// The creep raises the bar one point per interval up to one short of the
// next step, once started and in the normal state.  The ticker's thread
// asks the bar's own thread for each tick, so that the record changes, and
// its listeners hear of it, on the thread that owns the window, the
// taskbar's and the screen readers' objects among them.

bool creep_raises(const ProgressBarState &bar, const BarMode &mode)
{
    return bar.creeping && mode.state == PBST_NORMAL && bar.position < creep_limit(bar);
}

// The wait before the next tick, one on, or 0 when there is none.  A wait
// of INFINITE, which comes to the same as none, wraps to 0 in 32 bits.
LRESULT creep_answer(bool ticked, DWORD wait)
{
    return ticked ? (LRESULT)((ULONG_PTR)wait + 1) : 0;
}

// A window that has gone answers 0.
bool creep_ask(void *bar, DWORD *wait)
{
    LRESULT answer = SendMessageA((HWND)bar, WM_PROGRESSBAR_TICK, 0, 0);
    if (!answer)
        return false;
    *wait = (DWORD)(answer - 1);
    return true;
}
