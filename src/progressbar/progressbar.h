// Inside the progress bar: its records, and what its entries and its
// window procedure call, file by file.  The records are state.cpp's own; the other
// files are handed what they work from.  Everything here runs on the
// thread that owns the bar's window, but creep_ask, which the ticker's
// thread runs to ask that thread for a tick.
#ifndef PELWICK_PROGRESSBAR_H
#define PELWICK_PROGRESSBAR_H

#include <windows.h>
#include <commctrl.h>

#include "../frame/element.h"
#include "../picture/picture.h"
#include "../util/text.h"

// What the bar says beside its position: its state and its marquee, which
// Init puts back to normal and off, and the state colours, which hold
// across Init.
struct BarMode {
    int state; // PBST_NORMAL, PBST_ERROR or PBST_PAUSED
    bool marquee;
    DWORD marqueeInterval;
    int marqueeLead; // the block's leading edge, in pixels from the start edge
    COLORREF errorColor;
    COLORREF pausedColor;
};

struct ProgressBarState {
    ElementWindow window;
    int rangeMin;
    int rangeMax;
    int numOfSteps;
    int curStep;
    int stepSize;
    int position;
    COLORREF barColor;
    COLORREF bkgdColor;
    BYTE showPercentText;
    StringField barImage;
    StringField bkgdImage;
    DWORD interval;
    bool creeping; // started: the worker creeps between the steps
};

// The tiles as last drawn, kept while their files stay.
struct BarPictures {
    Picture bar;
    Picture background;
};

enum BarArea { BAR_AREA, BACKGROUND_AREA };

// The platform's own marquee moves every 30 ms unless told otherwise.
static const DWORD marqueeDefaultMs = 30;

// The ticker asks the bar's thread for a tick with this message.
enum { WM_PROGRESSBAR_TICK = WM_APP + 1 };

// state.cpp: the records and what acts on them.
bool bar_init(HWND parent, int x, int y, int width, int height);
BOOL bar_uninit();
LRESULT bar_show(BOOL show);
LRESULT bar_repaint();
// Stores a position, repaints and tells the listeners; 0 without a window.
LRESULT bar_set_position(int position);
// The new stepSize, however its terms change.
int bar_set_steps(int steps);
int bar_set_range(int min, int max);
int bar_start();
int bar_next_step();
COLORREF bar_set_color(BarArea area, COLORREF color);
BYTE bar_show_percent_text(BOOL show);
// An area's image, its path ANSI or wide; 0 for an empty or unreadable one.
LRESULT bar_set_image(BarArea area, const char *path, const WCHAR *widePath);
DWORD bar_set_interval(DWORD milliseconds);
void bar_move(int x, int y);
void bar_resize(int width, int height);
bool bar_set_anchor(HWND anchor);
// The previous state; 0, changing nothing, for one that is not a state.
int bar_set_state(int state);
bool bar_set_marquee(bool on, DWORD milliseconds);
void bar_set_state_colors(COLORREF error, COLORREF paused);
// For WM_PROGRESSBAR_TICK: one point of creep, or one move of the
// marquee's block, answered as creep_answer says.
LRESULT bar_tick();
// The window procedure's last step.
LRESULT bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// steps.cpp: where the steps put the bar.
// (max - min) / steps, with the division's two undefined cases given a
// value.
int step_size(int rangeMin, int rangeMax, int steps);
// Where the bar jumps at a step.
int step_position(const ProgressBarState &bar, int step);
// Where the creep stops: one short of the next step, and of the range's
// end.
int creep_limit(const ProgressBarState &bar);

// creep.cpp: the ticks, which the ticker's thread asks the bar's for.
// Whether the creep raises the bar a point now.
bool creep_raises(const ProgressBarState &bar, const BarMode &mode);
// The answer to WM_PROGRESSBAR_TICK: whether there was a tick, and the wait
// before the next one.
LRESULT creep_answer(bool ticked, DWORD wait);
// On the ticker's thread: asks the bar's window (given as what the ticker
// drives) for a tick.
bool creep_ask(void *bar, DWORD *wait);

// marquee.cpp: the marquee's block, by the inner width of the bar.
int marquee_block(int innerWidth);
// The leading edge where the block enters, a move in from the start edge.
int marquee_entry(int innerWidth);
// The leading edge after one move: on by a fiftieth of the inner width,
// and in again at the start edge once the block has left at the far edge.
int marquee_moved(int lead, int innerWidth);

// window.cpp
LRESULT CALLBACK ProgressBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// paint.cpp: one pass over the whole window, from the records, with the
// tiles kept between passes.
void bar_paint(HWND window, const ProgressBarState &bar, const BarMode &mode, BarPictures *pictures);

#endif
