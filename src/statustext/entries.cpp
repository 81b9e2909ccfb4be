#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"

extern "C" {

PELWICK_BYTE WINAPI StatusTextInit(HWND parent, int x, int y, int width, int height)
{
    return text_init(parent, x, y, width, height);
}

BOOL WINAPI StatusTextUnInit(void)
{
    return text_uninit();
}

LRESULT WINAPI StatusTextShow(BOOL show)
{
    return text_show(show);
}

LRESULT WINAPI StatusTextRepaint(void)
{
    return text_repaint();
}

LRESULT WINAPI StatusTextSetText(const char *text)
{
    return text_change(text, 0);
}

LRESULT WINAPI StatusTextSetTextW(const WCHAR *text)
{
    return text_change(0, text);
}

LRESULT WINAPI StatusTextSetBkgdColor(COLORREF color)
{
    return text_set_bkgd_color(color);
}

LRESULT WINAPI StatusTextFontColor(COLORREF color)
{
    return text_set_font_color(color);
}

LRESULT WINAPI StatusTextSetFontHeight(int height)
{
    return text_set_font_height(height);
}

LRESULT WINAPI StatusTextSetStyle(DWORD style)
{
    return text_set_style(style);
}

void WINAPI StatusTextResize(int width, int height)
{
    text_resize(width, height);
}

void WINAPI StatusTextMove(int x, int y)
{
    text_move(x, y);
}

int WINAPI StatusTextSetAnchor(HWND anchor)
{
    return text_set_anchor(anchor);
}
}
