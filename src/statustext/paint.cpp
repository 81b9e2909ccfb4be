#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"
#include "../util/draw.h"
#include "../accessible/accessible.h"

static const COLORREF shadowColor = RGB(128, 128, 128);
static const COLORREF white = RGB(255, 255, 255);

// Copies the parent's pixels from behind the element into the window.  The
// parent's window context has its origin at the parent's top-left corner,
// so the element's screen position is taken relative to that corner.
static void copy_parent_pixels(HWND window)
{
    RECT parentRect = {0, 0, 0, 0};
    GetWindowRect(statusText.window.parent, &parentRect);
    PAINTSTRUCT paint;
    HDC paintDc = BeginPaint(window, &paint);
    HDC parentDc = GetWindowDC(statusText.window.parent);
    BitBlt(paintDc, 0, 0, statusText.window.width, statusText.window.height, parentDc,
           statusText.window.x - parentRect.left, statusText.window.y - parentRect.top, SRCCOPY);
    EndPaint(window, &paint);
    ReleaseDC(statusText.window.parent, parentDc);
}

static HFONT create_text_font(DWORD style)
{
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = statusText.fontHeight;
    font.lfWeight = style & STS_BOLD ? FW_BOLD : FW_MEDIUM;
    font.lfItalic = style & STS_ITALIC ? 1 : 0;
    font.lfCharSet = statusText.charset;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return CreateFontIndirectA(&font);
}

static UINT text_format(DWORD style)
{
    UINT format = DT_NOCLIP;
    if (!(style & STS_MULTILINE))
        format |= DT_SINGLELINE;
    if (style & STS_VCENTER)
        format |= DT_VCENTER;
    if (style & STS_CENTER)
        format |= DT_CENTER;
    return format;
}

static void draw_text(HDC dc, const RECT &client, DWORD style)
{
    HFONT font = create_text_font(style);
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    UINT format = text_format(style);
    if (style & STS_SHADOW) {
        RECT shadow = {client.left + 1, client.top + 1, client.right + 1, client.bottom + 1};
        SetTextColor(dc, shadowColor);
        draw_field_text(dc, &statusText.text, &shadow, format);
    }
    SetTextColor(dc, statusText.fontColor);
    draw_field_text(dc, &statusText.text, (RECT *)&client, format);
    SelectObject(dc, previousFont);
    DeleteObject(font);
}

// Left and top edges in the first colour, right and bottom in the second;
// each LineTo leaves out its end point, so the bottom-left corner takes the
// first colour and the top-right corner the second.
static void draw_edge(HDC dc, const RECT &client, COLORREF first, COLORREF second)
{
    HPEN firstPen = CreatePen(PS_SOLID, 0, first);
    HPEN secondPen = CreatePen(PS_SOLID, 0, second);
    // Without both pens the context could not get its own pen back.
    if (!firstPen || !secondPen) {
        DeleteObject(secondPen);
        DeleteObject(firstPen);
        return;
    }
    HGDIOBJ previousPen = SelectObject(dc, firstPen);
    MoveToEx(dc, client.left, client.bottom - 1, 0);
    LineTo(dc, client.left, client.top);
    LineTo(dc, client.right - 1, client.top);
    SelectObject(dc, secondPen);
    LineTo(dc, client.right - 1, client.bottom - 1);
    LineTo(dc, client.left, client.bottom - 1);
    SelectObject(dc, previousPen);
    DeleteObject(secondPen);
    DeleteObject(firstPen);
}

static void draw_border(HDC dc, const RECT &client, DWORD style)
{
    if (style & STS_BLACKFRAME)
        draw_outline(dc, client, RGB(0, 0, 0));
    else if (style & STS_WHITEFRAME)
        draw_outline(dc, client, white);
    else if (style & STS_SUNKEN)
        draw_edge(dc, client, shadowColor, white);
    else if (style & STS_RAISED)
        draw_edge(dc, client, white, shadowColor);
}

static void paint(HWND window)
{
    DWORD style = statusText.style;
    bool seeThrough = (style & STS_TRANSPARENT) != 0;
    if (seeThrough)
        copy_parent_pixels(window);
    HDC dc = GetWindowDC(window);
    RECT client;
    GetClientRect(window, &client);
    if (!seeThrough)
        fill_solid(dc, client, statusText.bkgdColor);
    draw_text(dc, client, style);
    if (!seeThrough)
        draw_border(dc, client, style);
    ReleaseDC(window, dc);
    // What the pass drew is what stays: the static control would otherwise
    // paint its white rectangle over it when the message reaches it.
    ValidateRect(window, 0);
}

LRESULT CALLBACK StatusTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(window);
        break;
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
        UpdateWindow(window);
        break;
    case WM_STATUSTEXT_SETTEXT:
        StatusTextSetText((const char *)lParam);
        break;
    case WM_STATUSTEXT_SETTEXTW:
        StatusTextSetTextW((const WCHAR *)lParam);
        break;
    case WM_GETOBJECT:
        return accessible_answer(window, ACCESSIBLE_TEXT, wParam, lParam,
                                 element_pass_on(&statusText.window, window, message, wParam, lParam));
    }
    return element_pass_on(&statusText.window, window, message, wParam, lParam);
}
