#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"
#include "../accessible/accessible.h"
#include "../listeners/listeners.h"
#include "../taskbar/taskbar.h"

// A message that answers as its entry does: the static control still
// receives it, and its answer is not the one returned.
static LRESULT pass_on_answering(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT answer)
{
    element_pass_on(&progressBar.window, window, message, wParam, lParam);
    return answer;
}

LRESULT CALLBACK ProgressBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message, so not a case of its own: sent or posted to
    // every top-level window, and so to the bar.
    if (message == taskbar_created_message())
        tell_taskbar_made_anew();
    switch (message) {
    case WM_PAINT:
        bar_paint(window);
        break;
    case WM_NCPAINT:
        SendMessageA(window, WM_PAINT, 0, 0);
        break;
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
        UpdateWindow(window);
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
        return pass_on_answering(window, message, wParam, lParam, creep_tick());
    case WM_SYSCOLORCHANGE:
    case WM_ENABLE:
        // The static control would paint the element blank at once.  A host
        // disables its windows while it waits (Inno Setup's Exec, a modal
        // message box), the bar among them.
        bar_paint(window);
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            bar_paint(window);
        break;
    case WM_GETOBJECT:
        return accessible_answer(window, ACCESSIBLE_BAR, wParam, lParam,
                                 element_pass_on(&progressBar.window, window, message, wParam, lParam));
    }
    return element_pass_on(&progressBar.window, window, message, wParam, lParam);
}
