/*
 * Keeps the state of the one progress bar and gives callers the functions that create, change,
 * step and remove it. The window is a static control subclassed with ProgressBarWndProc, which
 * paints from the progressBar record. A new position or image asks for a repaint at once, while
 * the range, step count, colours and interval are only stored. ProgressBarStart and
 * ProgressBarNextStep park the creep worker while they write, since it stores positions too.
 */
#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"
#include "../listeners/listeners.h"
#include "../taskbar/taskbar.h"

#include <stddef.h>

ProgressBarState progressBar;

static const char className[] = "Static";
// SS_NOTIFY lets the control receive mouse input, which a plain static control passes through to
// what lies beneath.
static const DWORD windowStyle = WS_POPUP | SS_NOTIFY | SS_WHITERECT;

// Signed division with its two undefined cases given a value: a count of 0
// divides as 1, and -2147483648 / -1 wraps to -2147483648.
static int step_size(int rangeMin, int rangeMax, int steps)
{
    // The subtraction is done unsigned because a wide range can overflow a signed int, where
    // wrapping is harmless to the program: -1 to 2147483647 gives -2147483648.
    int span = (int)((unsigned)rangeMax - (unsigned)rangeMin);
    if (steps == 0)
        steps = 1;
    if (steps == -1)
        return (int)(0u - (unsigned)span);
    return span / steps;
}

// stepSize is stored, not worked out on use, so this must follow each change of the range or the
// step count.
static void update_step_size()
{
    progressBar.stepSize = step_size(progressBar.rangeMin, progressBar.rangeMax, progressBar.numOfSteps);
}

static void release_pictures()
{
    picture_release(&progressBar.barPicture);
    picture_release(&progressBar.bkgdPicture);
}

static void reset_record(HWND parent, int x, int y, int width, int height)
{
    // The bitmaps go first, as a handle wiped by the memset could no longer be deleted. The memset
    // stops short of workerThread, so that field and those after it outlive a new ProgressBarInit.
    release_pictures();
    memset(&progressBar, 0, offsetof(ProgressBarState, workerThread));
    element_reset(&progressBar.window, parent, x, y, width, height);
    progressBar.rangeMin = 0;
    progressBar.rangeMax = 100;
    progressBar.numOfSteps = 1;
    progressBar.curStep = 0;
    progressBar.stepSize = 100;
    progressBar.position = 0;
    progressBar.barColor = GetSysColor(COLOR_HIGHLIGHT);
    progressBar.bkgdColor = GetSysColor(COLOR_SCROLLBAR);
    progressBar.showPercentText = 1;
    progressBar.interval = 2000;
    reset_bar_mode();
    forget_bar();
}

// Nothing is stored without a window. The position is not held to the range, and painting takes it
// as a percentage of the inner width whatever the range is: 50 fills half.
LRESULT store_position(int position)
{
    if (!progressBar.window.hwnd)
        return 0;
    progressBar.position = position;
    return ProgressBarRepaint();
}

void ProgressBarBringToFront()
{
    element_bring_to_front(&progressBar.window);
}

extern "C" {

PELWICK_BYTE WINAPI ProgressBarInit(HWND parent, int x, int y, int width, int height)
{
    reset_record(parent, x, y, width, height);
    if (!element_create(&progressBar.window, className, PELWICK_PROGRESSBAR_TITLE, windowStyle))
        return 0;
    if (!element_subclass(&progressBar.window, ProgressBarWndProc))
        return 0;
    // These calls repeat the defaults through the public setters, giving a step size of (100 - 0)
    // / 1 = 100. ProgressBarSetPosition has an effect only now that the window exists.
    ProgressBarSetRange(progressBar.rangeMin, progressBar.rangeMax);
    ProgressBarSetNumOfSteps(progressBar.numOfSteps);
    ProgressBarSetBarColor(progressBar.barColor);
    ProgressBarSetBkgdColor(progressBar.bkgdColor);
    ProgressBarSetPosition(progressBar.rangeMin);
    ProgressBarRepaint();
    return 1;
}

BOOL WINAPI ProgressBarUnInit(void)
{
    if (!progressBar.window.hwnd)
        return 0;
    // The worker ends before the window it updates is destroyed. The listeners are told while the
    // handle is still valid, and the pictures go last, since painting may use them as long as the
    // window lives.
    end_creep_worker();
    tell_bar_shown(progressBar.window.hwnd, false);
    tell_removed(progressBar.window.hwnd);
    BOOL destroyed = element_destroy(&progressBar.window);
    release_pictures();
    return destroyed;
}

LRESULT WINAPI ProgressBarShow(BOOL show)
{
    LRESULT result = element_show(&progressBar.window, show);
    if (progressBar.window.hwnd)
        tell_bar_shown(progressBar.window.hwnd, low_byte_true(show));
    return result;
}

LRESULT WINAPI ProgressBarRepaint(void)
{
    return element_repaint(&progressBar.window);
}

LRESULT WINAPI ProgressBarSetPosition(int position)
{
    return store_position(position);
}

// Neither curStep nor the position changes here. With a range of 0 to 100, two of 10 steps done
// leave the bar at 20; after a change to 5 steps the next one goes to 20 * 3 = 60.
int WINAPI ProgressBarSetNumOfSteps(int steps)
{
    progressBar.numOfSteps = steps;
    update_step_size();
    return progressBar.stepSize;
}

int WINAPI ProgressBarSetRange(int min, int max)
{
    progressBar.rangeMax = max;
    progressBar.rangeMin = min;
    update_step_size();
    return progressBar.stepSize;
}

int WINAPI ProgressBarStart(void)
{
    if (!progressBar.window.hwnd)
        return -9999;
    // The worker is parked before the bar shows 1, so it cannot store over it.
    pause_creep_worker();
    progressBar.creeping = true;
    store_position(1);
    resume_creep_worker();
    // curStep is left alone, so the answer is the number of steps still to come: 10 when 10 were
    // announced and none taken.
    return progressBar.numOfSteps - progressBar.curStep;
}

int WINAPI ProgressBarNextStep(void)
{
    if (!progressBar.window.hwnd)
        return -9999;
    pause_creep_worker();
    progressBar.creeping = true;
    // The count goes on past the last step, so the value returned turns negative: the fourth of 3
    // steps returns -1.
    int step = progressBar.curStep + 1;
    progressBar.curStep = step;
    int position = progressBar.stepSize * step;
    // Past the last announced step the bar stays at its end instead of
    // falling back to stepSize * step.
    bool last =
        step == progressBar.numOfSteps || (progressBar.numOfSteps > 0 && step > progressBar.numOfSteps);
    // The end is one short of rangeMax. With 0 to 100 in 8 steps the size is 12, so step 7 gives
    // 84, and step 8 gives 96 but is the last and shows 99.
    if (position >= progressBar.rangeMax || last)
        position = progressBar.rangeMax - 1;
    store_position(position);
    resume_creep_worker();
    return progressBar.numOfSteps - step;
}

COLORREF WINAPI ProgressBarSetBkgdColor(COLORREF color)
{
    // The colour shows at the next painting. An image is laid over it, so a change also makes
    // picture_show load the background image again.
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
    // Only the low byte is kept: 256 is stored as 0 and hides the text.
    progressBar.showPercentText = (BYTE)show;
    return progressBar.showPercentText;
}

void WINAPI ProgressBarResize(int width, int height)
{
    element_resize(&progressBar.window, width, height);
}

void WINAPI ProgressBarMove(int x, int y)
{
    element_move(&progressBar.window, x, y);
}

// The path is taken into a copy first: the empty test must not read the
// caller's string past the field's bound, and an empty path leaves the
// field as it was.  One of the two paths is given, ANSI or wide.
static LRESULT set_image(PathField *field, const char *path, const WCHAR *widePath)
{
    PathField copy;
    if (!(widePath ? set_wide_path(&copy, widePath) : set_path(&copy, path)) || path_is_empty(&copy))
        return 0;
    *field = copy;
    // The image is loaded when the bar is painted, so the result is the repaint's and does not
    // tell whether the file could be loaded.
    return ProgressBarRepaint();
}

LRESULT WINAPI ProgressBarSetBarImage(const char *path)
{
    return set_image(&progressBar.barImage, path, 0);
}

LRESULT WINAPI ProgressBarSetBkgdImage(const char *path)
{
    return set_image(&progressBar.bkgdImage, path, 0);
}

LRESULT WINAPI ProgressBarSetBarImageW(const WCHAR *path)
{
    return set_image(&progressBar.barImage, 0, path);
}

LRESULT WINAPI ProgressBarSetBkgdImageW(const WCHAR *path)
{
    return set_image(&progressBar.bkgdImage, 0, path);
}

DWORD WINAPI ProgressBarSetInterval(DWORD milliseconds)
{
    progressBar.interval = milliseconds;
    return milliseconds;
}

BOOL WINAPI ProgressBarShowOnTaskbar(BOOL show)
{
    return taskbar_allow(low_byte_true(show));
}
}
