/*
 * Keeps the state of the single status text element and offers the exported calls that create,
 * change and remove it. StatusTextInit makes a STATIC window and subclasses it; from then on the
 * setters write into statusText and ask for a repaint, and StatusTextWndProc draws from those same
 * fields. The setters for text, colours, font height and style store nothing and return 0 while
 * there is no window, so StatusTextInit has to come first.
 */
#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"
#include "../util/platform.h"
#include "../listeners/listeners.h"

StatusTextState statusText;

static const char className[] = "STATIC";
static const DWORD windowStyle = WS_POPUP | SS_NOTIFY | SS_WHITERECT;

// Shift-JIS on a Japanese 9x system, whose fonts would otherwise not draw
// the double-byte text; the NT family maps the default set itself.
static BYTE choose_charset()
{
    if (nt_family())
        return DEFAULT_CHARSET;
    if (PRIMARYLANGID(GetSystemDefaultLangID()) == LANG_JAPANESE)
        return SHIFTJIS_CHARSET;
    return DEFAULT_CHARSET;
}

void StatusTextBringToFront()
{
    element_bring_to_front(&statusText.window);
}

// Serves the colours and the style alike, since a COLORREF is a DWORD.
static LRESULT store_and_repaint(DWORD *field, DWORD value)
{
    if (!statusText.window.hwnd)
        return 0;
    *field = value;
    return StatusTextRepaint();
}

extern "C" {

PELWICK_BYTE WINAPI StatusTextInit(HWND parent, int x, int y, int width, int height)
{
    // Settings from an earlier element do not carry over: the text colour is black again and no
    // style bit is set.
    memset(&statusText, 0, sizeof statusText);
    element_reset(&statusText.window, parent, x, y, width, height);
    statusText.fontHeight = -1;
    statusText.bkgdColor = RGB(255, 255, 255);
    forget_text();
    if (!element_create(&statusText.window, className, PELWICK_STATUSTEXT_TITLE, windowStyle))
        return 0;
    // Stored before the subclassing, so that StatusTextWndProc has it from its first paint.
    statusText.charset = choose_charset();
    return element_subclass(&statusText.window, StatusTextWndProc);
}

BOOL WINAPI StatusTextUnInit(void)
{
    tell_removed(statusText.window.hwnd);
    return element_destroy(&statusText.window);
}

LRESULT WINAPI StatusTextShow(BOOL show)
{
    return element_show(&statusText.window, show);
}

LRESULT WINAPI StatusTextRepaint(void)
{
    return element_repaint(&statusText.window);
}

// In see-through mode the window goes away for a moment, so that the parent
// repaints what lies behind it before the copy takes the new background.
// One of the two texts is given, ANSI or wide.
static LRESULT change_text(const char *text, const WCHAR *wideText)
{
    HWND window = statusText.window.hwnd;
    if (!window)
        return 0;
    // Checked before anything is hidden or stored, so a refused text leaves the element as it was.
    // A null wide text takes the ANSI check, with a null text.
    if (wideText ? !readable_wide_string(wideText, TEXT_FIELD) : !readable_string(text, TEXT_FIELD))
        return 0;
    bool seeThrough = (statusText.style & STS_TRANSPARENT) != 0;
    // ShowWindow tells whether the window was visible before, so one already hidden is not shown
    // below.
    bool wasVisible = seeThrough && ShowWindow(window, SW_HIDE);
    if (wideText)
        set_wide_text(&statusText.text, wideText);
    else
        set_text(&statusText.text, text);
    if (wasVisible) {
        Sleep(50);
        // Shown without being activated, so the active window keeps its place.
        ShowWindow(window, SW_SHOWNA);
    }
    LRESULT result = StatusTextRepaint();
    tell_text(window, &statusText.text);
    return result;
}

LRESULT WINAPI StatusTextSetText(const char *text)
{
    return change_text(text, 0);
}

LRESULT WINAPI StatusTextSetTextW(const WCHAR *text)
{
    return change_text(0, text);
}

LRESULT WINAPI StatusTextSetBkgdColor(COLORREF color)
{
    return store_and_repaint(&statusText.bkgdColor, color);
}

LRESULT WINAPI StatusTextFontColor(COLORREF color)
{
    return store_and_repaint(&statusText.fontColor, color);
}

LRESULT WINAPI StatusTextSetFontHeight(int height)
{
    if (!statusText.window.hwnd)
        return 0;
    // Reaches the font's lfHeight unchanged: -16 asks for characters 16 units high, 16 for a cell
    // of that height.
    statusText.fontHeight = height;
    return StatusTextRepaint();
}

LRESULT WINAPI StatusTextSetStyle(DWORD style)
{
    return store_and_repaint(&statusText.style, style);
}

void WINAPI StatusTextResize(int width, int height)
{
    element_resize(&statusText.window, width, height);
}

void WINAPI StatusTextMove(int x, int y)
{
    element_move(&statusText.window, x, y);
}
}
