// Inside the progress bar: its two records, and what its entries and its
// window procedure call, file by file.  Everything here runs on the thread
// that owns the bar's window; the worker's thread only asks that thread to
// tick (creep.cpp).
#ifndef PELWICK_PROGRESSBAR_H
#define PELWICK_PROGRESSBAR_H

#include <windows.h>
#include <commctrl.h>

#include "../frame/element.h"
#include "../picture/picture.h"
#include "../util/text.h"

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
    PathField barImage;
    PathField bkgdImage;
    Picture barPicture; // the tiles as last drawn, kept while their files stay
    Picture bkgdPicture;
    DWORD interval;
    bool creeping; // started: the worker creeps between the steps
};

extern ProgressBarState progressBar;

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

extern BarMode barMode;

// The platform's own marquee moves every 30 ms unless told otherwise.
static const DWORD marqueeDefaultMs = 30;

// The worker asks the bar's thread for a tick with this message; the
// answer is nonzero when there was one.
enum { WM_PROGRESSBAR_TICK = WM_APP + 1 };

// state.cpp: the records and what acts on them alone.
// The record afresh: its defaults, the rectangle and owner, no window; the
// mode normal, without the marquee.
void bar_reset(HWND parent, int x, int y, int width, int height);
// Stores a position, repaints and tells the listeners; 0 without a window.
LRESULT bar_store_position(int position);
LRESULT bar_repaint();
LRESULT bar_show(BOOL show);
// The new stepSize, however the terms change.
int bar_set_steps(int steps);
int bar_set_range(int min, int max);
// An image's path, ANSI or wide; 0 for an empty or unreadable one.
LRESULT bar_set_image(PathField *field, const char *path, const WCHAR *widePath);
void bar_release_pictures();

// marquee.cpp: the marquee's block, by the inner width of the bar.
int marquee_block(int innerWidth);
// The leading edge where the block enters, a move in from the start edge.
int marquee_entry(int innerWidth);
// The leading edge after one move: on by a fiftieth of the inner width,
// and in again at the start edge once the block has left at the far edge.
int marquee_moved(int lead, int innerWidth);

// creep.cpp: the worker's ticks.
// On the bar's thread, for WM_PROGRESSBAR_TICK: one point of creep, or one
// move of the marquee's block; 0 when there is nothing to do.
LRESULT creep_tick();
// Before the caller stores a position or a mode: the worker ticks no more.
void creep_hold();
// After it: the worker goes on as the bar now stands, or the first one
// starts once there is a creep or a marquee.  False when none could start.
bool creep_go_on();
void creep_end();

// mode.cpp: the bar's state and marquee.
int bar_set_state(int state);
bool bar_set_marquee(bool on, DWORD milliseconds);
// The filled part's colour in a state other than normal.
COLORREF state_color(int state);

// steps.cpp: the bar made, started, stepped and removed.
bool bar_init(HWND parent, int x, int y, int width, int height);
int bar_start();
int bar_next_step();
BOOL bar_uninit();

// window.cpp
LRESULT CALLBACK ProgressBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// paint.cpp: one pass over the whole window.
void bar_paint(HWND window);

#endif
