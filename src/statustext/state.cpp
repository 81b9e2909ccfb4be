#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"
#include "../frame/follow.h"
#include "../frame/lifetime.h"
#include "../frame/front.h"
#include "../listeners/listeners.h"

#include <oleacc.h>

static StatusTextState text;

static const DWORD windowStyle = WS_POPUP | SS_NOTIFY | SS_WHITERECT;

static void draw(HWND window)
{
    text_paint(window, text);
}

static const ElementKind textKind = {PELWICK_STATUSTEXT_TITLE, windowStyle, StatusTextWndProc, draw,
                                     ROLE_SYSTEM_STATICTEXT,   FRONT_TEXT};

// As the bar's Init: an element that stands already goes first.  The
// character set is the platform's, once the window stands.
bool text_init(HWND parent, int x, int y, int width, int height)
{
    text_uninit();
    memset(&text, 0, sizeof text);
    element_reset(&text.window, parent, x, y, width, height);
    text.fontHeight = -1;
    text.bkgdColor = RGB(255, 255, 255);
    if (!element_open(&text.window, textKind))
        return false;
    text.charset = choose_charset();
    return true;
}

BOOL text_uninit()
{
    return element_close(&text.window);
}

LRESULT text_show(BOOL show)
{
    return follow_show(&text.window, show);
}

LRESULT text_repaint()
{
    return element_repaint(&text.window);
}

// A see-through text that copies what lies behind it goes away for a
// moment, so that the parent repaints what lies behind it before the copy
// takes the new background; a live one needs no such pause.
LRESULT text_change(const char *ansi, const WCHAR *wide)
{
    HWND window = text.window.hwnd;
    if (!window || !set_field(&text.text, textBound, ansi, wide))
        return 0;
    if (text_copies_behind(window, text.style) && ShowWindow(window, SW_HIDE)) {
        Sleep(50);
        ShowWindow(window, SW_SHOWNA);
    }
    LRESULT result = text_repaint();
    tell_name(window, &text.text);
    return result;
}

// Each setter stores its value only where there is a window, whose
// repaint then answers.
LRESULT text_set_font_color(COLORREF color)
{
    if (text.window.hwnd)
        text.fontColor = color;
    return text_repaint();
}

LRESULT text_set_bkgd_color(COLORREF color)
{
    if (text.window.hwnd)
        text.bkgdColor = color;
    return text_repaint();
}

LRESULT text_set_font_height(int height)
{
    if (text.window.hwnd)
        text.fontHeight = height;
    return text_repaint();
}

LRESULT text_set_style(DWORD style)
{
    if (text.window.hwnd) {
        text.style = style;
        live_layer(text.window.hwnd, style);
    }
    return text_repaint();
}

void text_move(int x, int y)
{
    follow_move(&text.window, x, y);
}

void text_resize(int width, int height)
{
    follow_resize(&text.window, width, height);
}

bool text_set_anchor(HWND anchor)
{
    return follow_anchor(&text.window, anchor);
}

void text_resized()
{
    if (!(text.style & STS_LIVE) || !text.window.hwnd)
        return;
    live_layer(text.window.hwnd, text.style);
    text_repaint();
}

LRESULT text_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return element_procedure(&text.window, textKind, window, message, wParam, lParam);
}
