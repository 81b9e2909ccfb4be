#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"
#include "../frame/follow.h"
#include "../frame/front.h"
#include "../listeners/listeners.h"

static const DWORD windowStyle = WS_POPUP | SS_NOTIFY | SS_WHITERECT;

// An element that stands already goes first, as its UnInit would take it:
// one left standing could be reached by no call, and would run this
// library's code after the library was unloaded.
bool bar_init(HWND parent, int x, int y, int width, int height)
{
    bar_uninit();
    bar_reset(parent, x, y, width, height);
    if (!element_create(&progressBar.window, PELWICK_PROGRESSBAR_TITLE, windowStyle))
        return false;
    if (!element_subclass(&progressBar.window, ProgressBarWndProc))
        return false;
    front_take(FRONT_BAR, &progressBar.window);
    follow_start(&progressBar.window);
    // Both passes draw into the hidden window, unseen.
    bar_store_position(progressBar.rangeMin);
    bar_repaint();
    return true;
}

BOOL bar_uninit()
{
    HWND bar = progressBar.window.hwnd;
    if (!bar)
        return 0;
    creep_end();
    follow_stop(&progressBar.window);
    tell_bar_shown(bar, false);
    tell_removed(bar);
    BOOL destroyed = element_destroy(&progressBar.window);
    bar_release_pictures();
    return destroyed;
}

// The worker is held before the bar shows 1, so it cannot store over it.
int bar_start()
{
    if (!progressBar.window.hwnd)
        return -9999;
    creep_hold();
    progressBar.creeping = true;
    bar_store_position(1);
    creep_go_on();
    return progressBar.numOfSteps - progressBar.curStep;
}

int bar_next_step()
{
    if (!progressBar.window.hwnd)
        return -9999;
    creep_hold();
    progressBar.creeping = true;
    int step = progressBar.curStep + 1;
    progressBar.curStep = step;
    int position = progressBar.stepSize * step;
    // Past the last announced step the bar stays at its end instead of
    // falling back to stepSize * step.
    bool last =
        step == progressBar.numOfSteps || (progressBar.numOfSteps > 0 && step > progressBar.numOfSteps);
    if (position >= progressBar.rangeMax || last)
        position = progressBar.rangeMax - 1;
    bar_store_position(position);
    creep_go_on();
    return progressBar.numOfSteps - step;
}
