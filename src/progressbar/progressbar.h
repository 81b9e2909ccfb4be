#ifndef PELWICK_PROGRESSBAR_H
#define PELWICK_PROGRESSBAR_H

#include <windows.h>
#include <commctrl.h>

#include "../frame/element.h"
#include "../picture/picture.h"
#include "../util/text.h"

// The one progress bar.  The creep worker reads the step fields and the
// interval and stores the position while the caller's thread may change
// them: each is a single aligned 32-bit value, read and written whole.
struct ProgressBarState {
    ElementWindow window;
    int rangeMin;
    volatile int rangeMax;
    int numOfSteps;
    volatile int curStep;
    volatile int stepSize;
    volatile int position;
    COLORREF barColor;
    COLORREF bkgdColor;
    BYTE showPercentText;
    PathField barImage;
    PathField bkgdImage;
    Picture barPicture; // the tiles as last drawn, kept while their files stay
    Picture bkgdPicture;
    volatile DWORD interval;
    volatile bool creeping; // started: the worker creeps between the steps
    // Kept across ProgressBarInit: a worker may outlive the element it
    // crept, and the next start or step still parks it, UnInit ends it.
    HANDLE workerThread;
};

extern ProgressBarState progressBar;

// What the bar says beside its position: its state and its marquee, which
// ProgressBarInit puts back to normal and off, and the state colours, which
// hold across it.  The worker moves the marquee's block and reads the rest
// while the caller's thread may change them; each is read and written
// whole.
struct BarMode {
    volatile int state; // PBST_NORMAL, PBST_ERROR or PBST_PAUSED
    volatile bool marquee;
    volatile DWORD marqueeInterval;
    volatile int marqueeLead; // the block's leading edge, in pixels from the start edge
    COLORREF errorColor;
    COLORREF pausedColor;
};

extern BarMode barMode;

// The normal state, no marquee.
void reset_bar_mode();
// The filled part's colour in a state other than normal.
COLORREF state_color(int state);
// The marquee's block: a fifth of the inner width, at least a pixel.
int marquee_block(int innerWidth);
// The block moves on by a fiftieth of the inner width, and once it has left
// at the far edge it enters again at the start edge.
void move_marquee_block();

void ProgressBarBringToFront();
LRESULT CALLBACK ProgressBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Stores a position and repaints; 0 without a window.
LRESULT store_position(int position);

// A start or step parks the worker, so that it stores nothing, then stores
// its own position and resumes it (or starts the first); UnInit ends it.
void pause_creep_worker();
void resume_creep_worker();
void end_creep_worker();

#endif
