#include "progressbar.h"
#include "../frame/follow.h"
#include "../frame/lifetime.h"
#include "../frame/front.h"
#include "../listeners/listeners.h"
#include "../util/ticker.h"

#include <oleacc.h>

static ProgressBarState bar;
// The state colours are the critical and caution fills of today's Windows.
static BarMode mode = {PBST_NORMAL, false, marqueeDefaultMs, 0, RGB(196, 43, 28), RGB(157, 93, 0)};
static BarPictures pictures;

static const DWORD windowStyle = WS_POPUP | SS_NOTIFY | SS_WHITERECT;

static void draw(HWND window)
{
    bar_paint(window, bar, mode, &pictures);
}

static const ElementKind barKind = {PELWICK_PROGRESSBAR_TITLE, windowStyle, ProgressBarWndProc, draw,
                                    ROLE_SYSTEM_PROGRESSBAR,   FRONT_BAR};

static void release_pictures()
{
    picture_release(&pictures.bar);
    picture_release(&pictures.background);
}

// The record afresh: its defaults, the rectangle and owner, no window; the
// mode normal, without the marquee.
static void reset(HWND parent, int x, int y, int width, int height)
{
    release_pictures();
    memset(&bar, 0, sizeof bar);
    element_reset(&bar.window, parent, x, y, width, height);
    mode.state = PBST_NORMAL;
    mode.marquee = false;
    mode.marqueeInterval = marqueeDefaultMs;
    mode.marqueeLead = 0;
    bar.rangeMax = 100;
    bar.numOfSteps = 1;
    bar.stepSize = 100;
    bar.barColor = GetSysColor(COLOR_HIGHLIGHT);
    bar.bkgdColor = GetSysColor(COLOR_SCROLLBAR);
    bar.showPercentText = 1;
    bar.interval = 2000;
}

// What the bar shows, for its listeners: while the marquee runs it shows
// no percentage.
static void tell()
{
    Progress progress = {bar.position, mode.state, mode.marquee};
    tell_progress(bar.window.hwnd, progress);
}

// The worker goes on as the bar now stands, or the first one starts once
// there is a creep or a marquee.  The marquee waits its interval before
// its first move; the creep makes its first point at once.
static void go_on()
{
    if (!bar.window.hwnd || (!ticker_running() && !bar.creeping && !mode.marquee))
        return;
    ticker_go_on(creep_ask, bar.window.hwnd, mode.marquee ? mode.marqueeInterval : 0);
}

// An element that stands already goes first, as its UnInit would take it:
// one left standing could be reached by no call, and would run this
// library's code after the library was unloaded.  Both passes draw into
// the hidden window, unseen.
bool bar_init(HWND parent, int x, int y, int width, int height)
{
    bar_uninit();
    reset(parent, x, y, width, height);
    if (!element_open(&bar.window, barKind))
        return false;
    bar_set_position(bar.rangeMin);
    bar_repaint();
    return true;
}

BOOL bar_uninit()
{
    if (!bar.window.hwnd)
        return 0;
    ticker_end();
    BOOL destroyed = element_close(&bar.window);
    release_pictures();
    return destroyed;
}

LRESULT bar_show(BOOL show)
{
    return follow_show(&bar.window, show);
}

LRESULT bar_repaint()
{
    return element_repaint(&bar.window);
}

LRESULT bar_set_position(int position)
{
    if (!bar.window.hwnd)
        return 0;
    bar.position = position;
    LRESULT result = bar_repaint();
    tell();
    return result;
}

int bar_set_steps(int steps)
{
    bar.numOfSteps = steps;
    bar.stepSize = step_size(bar.rangeMin, bar.rangeMax, steps);
    return bar.stepSize;
}

int bar_set_range(int min, int max)
{
    bar.rangeMax = max;
    bar.rangeMin = min;
    bar.stepSize = step_size(min, max, bar.numOfSteps);
    return bar.stepSize;
}

// The worker is held before the bar jumps, so it cannot store over it; a
// step sent meanwhile is counted before this one.  Then it creeps from
// there.
static int jump(int step, int position)
{
    bar.creeping = true;
    bar.curStep = step;
    bar_set_position(position);
    go_on();
    return bar.numOfSteps - step;
}

int bar_start()
{
    if (!bar.window.hwnd)
        return -9999;
    ticker_hold();
    return jump(bar.curStep, 1);
}

int bar_next_step()
{
    if (!bar.window.hwnd)
        return -9999;
    ticker_hold();
    int step = bar.curStep + 1;
    return jump(step, step_position(bar, step));
}

COLORREF bar_set_color(BarArea area, COLORREF color)
{
    (area == BAR_AREA ? bar.barColor : bar.bkgdColor) = color;
    return color;
}

BYTE bar_show_percent_text(BOOL show)
{
    bar.showPercentText = (BYTE)show;
    return bar.showPercentText;
}

// The path is taken into a copy first: the empty test must not read the
// caller's string past the field's bound, and an empty path leaves the
// field as it was.
LRESULT bar_set_image(BarArea area, const char *path, const WCHAR *widePath)
{
    StringField copy;
    if (!set_field(&copy, pathBound, path, widePath) || field_is_empty(&copy))
        return 0;
    *(area == BAR_AREA ? &bar.barImage : &bar.bkgdImage) = copy;
    return bar_repaint();
}

DWORD bar_set_interval(DWORD milliseconds)
{
    bar.interval = milliseconds;
    return milliseconds;
}

void bar_move(int x, int y)
{
    follow_move(&bar.window, x, y);
}

void bar_resize(int width, int height)
{
    follow_resize(&bar.window, width, height);
}

bool bar_set_anchor(HWND anchor)
{
    return follow_anchor(&bar.window, anchor);
}

// A change of state or marquee: the worker is held while it is made, so
// that it neither creeps nor moves the block meanwhile, and then goes on
// as the new mode lets it; the bar shows it at once, and its listeners
// hear.  Without a window the mode is only kept.
static void change_mode(int state, bool marquee, DWORD interval)
{
    HWND window = bar.window.hwnd;
    if (window)
        ticker_hold();
    bool starts = marquee && !mode.marquee;
    mode.state = state;
    mode.marquee = marquee;
    mode.marqueeInterval = interval ? interval : marqueeDefaultMs;
    if (starts)
        mode.marqueeLead = marquee_entry(bar.window.width - 2);
    if (!window)
        return;
    tell();
    bar_repaint();
    go_on();
}

int bar_set_state(int state)
{
    if (state != PBST_NORMAL && state != PBST_ERROR && state != PBST_PAUSED)
        return 0;
    int previous = mode.state;
    if (state != previous)
        change_mode(state, mode.marquee, mode.marqueeInterval);
    return previous;
}

bool bar_set_marquee(bool on, DWORD milliseconds)
{
    bool previous = mode.marquee;
    if (on || previous)
        change_mode(mode.state, on, on ? milliseconds : mode.marqueeInterval);
    return previous;
}

void bar_set_state_colors(COLORREF error, COLORREF paused)
{
    mode.errorColor = error;
    mode.pausedColor = paused;
}

LRESULT bar_tick()
{
    if (mode.marquee) {
        mode.marqueeLead = marquee_moved(mode.marqueeLead, bar.window.width - 2);
        bar_repaint();
        return creep_answer(true, mode.marqueeInterval);
    }
    if (!creep_raises(bar, mode))
        return creep_answer(false, 0);
    bar_set_position(bar.position + 1);
    return creep_answer(true, bar.interval);
}

LRESULT bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return element_procedure(&bar.window, barKind, window, message, wParam, lParam);
}
