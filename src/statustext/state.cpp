#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"
#include "../frame/follow.h"
#include "../frame/front.h"
#include "../listeners/listeners.h"

StatusTextState statusText;

static const DWORD windowStyle = WS_POPUP | SS_NOTIFY | SS_WHITERECT;

// As the bar's Init: an element that stands already goes first.
bool text_init(HWND parent, int x, int y, int width, int height)
{
    text_uninit();
    memset(&statusText, 0, sizeof statusText);
    element_reset(&statusText.window, parent, x, y, width, height);
    statusText.fontHeight = -1;
    statusText.bkgdColor = RGB(255, 255, 255);
    forget_text();
    if (!element_create(&statusText.window, PELWICK_STATUSTEXT_TITLE, windowStyle))
        return false;
    statusText.charset = choose_charset();
    if (!element_subclass(&statusText.window, StatusTextWndProc))
        return false;
    front_take(FRONT_TEXT, &statusText.window);
    follow_start(&statusText.window);
    return true;
}

BOOL text_uninit()
{
    HWND text = statusText.window.hwnd;
    if (!text)
        return 0;
    follow_stop(&statusText.window);
    tell_removed(text);
    return element_destroy(&statusText.window);
}

LRESULT text_show(BOOL show)
{
    return follow_show(&statusText.window, show);
}

LRESULT text_repaint()
{
    return element_repaint(&statusText.window);
}

LRESULT text_store(DWORD *field, DWORD value)
{
    if (!statusText.window.hwnd)
        return 0;
    *field = value;
    return text_repaint();
}

// In see-through mode the window goes away for a moment, so that the parent
// repaints what lies behind it before the copy takes the new background.
LRESULT text_change(const char *text, const WCHAR *wideText)
{
    HWND window = statusText.window.hwnd;
    if (!window)
        return 0;
    if (wideText ? !readable_wide_string(wideText, TEXT_FIELD) : !readable_string(text, TEXT_FIELD))
        return 0;
    bool seeThrough = (statusText.style & STS_TRANSPARENT) != 0;
    bool wasVisible = seeThrough && ShowWindow(window, SW_HIDE);
    if (wideText)
        set_wide_text(&statusText.text, wideText);
    else
        set_text(&statusText.text, text);
    if (wasVisible) {
        Sleep(50);
        ShowWindow(window, SW_SHOWNA);
    }
    LRESULT result = text_repaint();
    tell_text(window, &statusText.text);
    return result;
}
