/*
 * Gives callers outside the library plain C functions for the progress bar, each passing its
 * arguments straight on. No handle is needed, as they share the single record in state.cpp. Init
 * comes first: it resets range, steps, colours, images and interval, so values set before it are
 * lost.
 */
#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"
#include "../listeners/listeners.h"

extern "C" {

PELWICK_BYTE WINAPI ProgressBarInit(HWND parent, int x, int y, int width, int height)
{
    return bar_init(parent, x, y, width, height);
}

BOOL WINAPI ProgressBarUnInit(void)
{
    return bar_uninit();
}

LRESULT WINAPI ProgressBarShow(BOOL show)
{
    return bar_show(show);
}

LRESULT WINAPI ProgressBarRepaint(void)
{
    return bar_repaint();
}

LRESULT WINAPI ProgressBarSetPosition(int position)
{
    return bar_set_position(position);
}

int WINAPI ProgressBarSetNumOfSteps(int steps)
{
    return bar_set_steps(steps);
}

int WINAPI ProgressBarSetRange(int min, int max)
{
    return bar_set_range(min, max);
}

// Returns the steps left, or -9999 without a window. The bar goes to 1 and the step count stays as
// it is.
int WINAPI ProgressBarStart(void)
{
    return bar_start();
}

// With range 0 to 100 and 4 steps, the first call jumps to 25 and returns 3; the fourth shows 99
// and returns 0.
int WINAPI ProgressBarNextStep(void)
{
    return bar_next_step();
}

// Only stored: the new colour shows at the next repaint.
COLORREF WINAPI ProgressBarSetBkgdColor(COLORREF color)
{
    return bar_set_color(BACKGROUND_AREA, color);
}

COLORREF WINAPI ProgressBarSetBarColor(COLORREF color)
{
    return bar_set_color(BAR_AREA, color);
}

PELWICK_BYTE WINAPI ProgressBarShowPercentText(BOOL show)
{
    return bar_show_percent_text(show);
}

void WINAPI ProgressBarResize(int width, int height)
{
    bar_resize(width, height);
}

void WINAPI ProgressBarMove(int x, int y)
{
    bar_move(x, y);
}

LRESULT WINAPI ProgressBarSetBarImage(const char *path)
{
    return bar_set_image(BAR_AREA, path, 0);
}

LRESULT WINAPI ProgressBarSetBkgdImage(const char *path)
{
    return bar_set_image(BACKGROUND_AREA, path, 0);
}

LRESULT WINAPI ProgressBarSetBarImageW(const WCHAR *path)
{
    return bar_set_image(BAR_AREA, 0, path);
}

LRESULT WINAPI ProgressBarSetBkgdImageW(const WCHAR *path)
{
    return bar_set_image(BACKGROUND_AREA, 0, path);
}

DWORD WINAPI ProgressBarSetInterval(DWORD milliseconds)
{
    return bar_set_interval(milliseconds);
}

BOOL WINAPI ProgressBarShowOnTaskbar(BOOL show)
{
    return allow_taskbar_progress(low_byte_true(show));
}

int WINAPI ProgressBarSetState(int state)
{
    return bar_set_state(state);
}

// An interval of 0 becomes 30 ms. Returns whether the marquee ran before.
PELWICK_BYTE WINAPI ProgressBarSetMarquee(BOOL on, DWORD milliseconds)
{
    return bar_set_marquee(low_byte_true(on), milliseconds);
}

PELWICK_BYTE WINAPI ProgressBarSetStateColors(COLORREF error, COLORREF paused)
{
    bar_set_state_colors(error, paused);
    return 1;
}

int WINAPI ProgressBarSetAnchor(HWND anchor)
{
    return bar_set_anchor(anchor);
}
}
