#ifndef PELWICK_PROGRESSBAR_H
#define PELWICK_PROGRESSBAR_H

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
    // Kept across ProgressBarInit: a worker may outlive the element it
    // crept, and the next start or step still parks it, UnInit ends it.
    HANDLE workerThread;
};

extern ProgressBarState progressBar;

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
