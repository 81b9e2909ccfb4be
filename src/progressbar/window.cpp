#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"

// A message that answers as its entry does: the static control still
// receives it, and its answer is not the one returned.
static LRESULT pass_on_answering(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT answer)
{
    bar_procedure(window, message, wParam, lParam);
    return answer;
}

LRESULT CALLBACK ProgressBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCPAINT:
        SendMessageA(window, WM_PAINT, 0, 0);
        break;
    case WM_PROGRESSBAR_NEXTSTEP:
        bar_next_step();
        break;
    case WM_PROGRESSBAR_SETSTATE:
        return pass_on_answering(window, message, wParam, lParam, bar_set_state((int)wParam));
    case WM_PROGRESSBAR_SETMARQUEE:
        return pass_on_answering(window, message, wParam, lParam,
                                 bar_set_marquee(low_byte_true((BOOL)wParam), (DWORD)lParam));
    case WM_PROGRESSBAR_TICK:
        return pass_on_answering(window, message, wParam, lParam, bar_tick());
    }
    return bar_procedure(window, message, wParam, lParam);
}
