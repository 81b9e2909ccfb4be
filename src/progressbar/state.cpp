#include "progressbar.h"
#include "../frame/follow.h"
#include "../listeners/listeners.h"

ProgressBarState progressBar;

// The state colours are the critical and caution fills of today's Windows.
BarMode barMode = {PBST_NORMAL, false, marqueeDefaultMs, 0, RGB(196, 43, 28), RGB(157, 93, 0)};

// Signed division with its two undefined cases given a value: a count of 0
// divides as 1, and -2147483648 / -1 wraps to -2147483648.
static int step_size(int rangeMin, int rangeMax, int steps)
{
    int span = (int)((unsigned)rangeMax - (unsigned)rangeMin);
    if (steps == 0)
        steps = 1;
    if (steps == -1)
        return (int)(0u - (unsigned)span);
    return span / steps;
}

static int update_step_size()
{
    progressBar.stepSize = step_size(progressBar.rangeMin, progressBar.rangeMax, progressBar.numOfSteps);
    return progressBar.stepSize;
}

void bar_release_pictures()
{
    picture_release(&progressBar.barPicture);
    picture_release(&progressBar.bkgdPicture);
}

void bar_reset(HWND parent, int x, int y, int width, int height)
{
    bar_release_pictures();
    memset(&progressBar, 0, sizeof progressBar);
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
    barMode.state = PBST_NORMAL;
    barMode.marquee = false;
    barMode.marqueeInterval = marqueeDefaultMs;
    barMode.marqueeLead = 0;
    forget_bar();
}

LRESULT bar_repaint()
{
    return element_repaint(&progressBar.window);
}

LRESULT bar_store_position(int position)
{
    HWND bar = progressBar.window.hwnd;
    if (!bar)
        return 0;
    progressBar.position = position;
    LRESULT result = bar_repaint();
    tell_percentage(bar, position);
    return result;
}

LRESULT bar_show(BOOL show)
{
    LRESULT result = follow_show(&progressBar.window, show);
    if (progressBar.window.hwnd)
        tell_bar_shown(progressBar.window.hwnd, low_byte_true(show));
    return result;
}

int bar_set_steps(int steps)
{
    progressBar.numOfSteps = steps;
    return update_step_size();
}

int bar_set_range(int min, int max)
{
    progressBar.rangeMax = max;
    progressBar.rangeMin = min;
    return update_step_size();
}

// The path is taken into a copy first: the empty test must not read the
// caller's string past the field's bound, and an empty path leaves the
// field as it was.
LRESULT bar_set_image(PathField *field, const char *path, const WCHAR *widePath)
{
    PathField copy;
    if (!(widePath ? set_wide_path(&copy, widePath) : set_path(&copy, path)) || path_is_empty(&copy))
        return 0;
    *field = copy;
    return bar_repaint();
}
