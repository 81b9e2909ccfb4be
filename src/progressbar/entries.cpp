#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"
#include "../frame/follow.h"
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
    return bar_store_position(position);
}

int WINAPI ProgressBarSetNumOfSteps(int steps)
{
    return bar_set_steps(steps);
}

int WINAPI ProgressBarSetRange(int min, int max)
{
    return bar_set_range(min, max);
}

int WINAPI ProgressBarStart(void)
{
    return bar_start();
}

int WINAPI ProgressBarNextStep(void)
{
    return bar_next_step();
}

COLORREF WINAPI ProgressBarSetBkgdColor(COLORREF color)
{
    progressBar.bkgdColor = color;
    return color;
}

COLORREF WINAPI ProgressBarSetBarColor(COLORREF color)
{
    progressBar.barColor = color;
    return color;
}

PELWICK_BYTE WINAPI ProgressBarShowPercentText(BOOL show)
{
    progressBar.showPercentText = (BYTE)show;
    return progressBar.showPercentText;
}

void WINAPI ProgressBarResize(int width, int height)
{
    follow_resize(&progressBar.window, width, height);
}

void WINAPI ProgressBarMove(int x, int y)
{
    follow_move(&progressBar.window, x, y);
}

LRESULT WINAPI ProgressBarSetBarImage(const char *path)
{
    return bar_set_image(&progressBar.barImage, path, 0);
}

LRESULT WINAPI ProgressBarSetBkgdImage(const char *path)
{
    return bar_set_image(&progressBar.bkgdImage, path, 0);
}

LRESULT WINAPI ProgressBarSetBarImageW(const WCHAR *path)
{
    return bar_set_image(&progressBar.barImage, 0, path);
}

LRESULT WINAPI ProgressBarSetBkgdImageW(const WCHAR *path)
{
    return bar_set_image(&progressBar.bkgdImage, 0, path);
}

DWORD WINAPI ProgressBarSetInterval(DWORD milliseconds)
{
    progressBar.interval = milliseconds;
    return milliseconds;
}

BOOL WINAPI ProgressBarShowOnTaskbar(BOOL show)
{
    return tell_taskbar_allowed(low_byte_true(show));
}

int WINAPI ProgressBarSetState(int state)
{
    return bar_set_state(state);
}

PELWICK_BYTE WINAPI ProgressBarSetMarquee(BOOL on, DWORD milliseconds)
{
    return bar_set_marquee(low_byte_true(on), milliseconds);
}

PELWICK_BYTE WINAPI ProgressBarSetStateColors(COLORREF error, COLORREF paused)
{
    barMode.errorColor = error;
    barMode.pausedColor = paused;
    return 1;
}

int WINAPI ProgressBarSetAnchor(HWND anchor)
{
    return follow_anchor(&progressBar.window, anchor);
}
}
