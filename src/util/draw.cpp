#include "draw.h"

void fill_solid(HDC dc, const RECT &rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    if (!brush)
        return; // FillRect would take a null brush for a system colour
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void draw_outline(HDC dc, const RECT &rect, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 0, color);
    if (!pen)
        return;
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    // A pen must not be deleted while selected, so the previous objects go back first.
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(pen);
}

void describe_pixels(BITMAPINFO *info, UINT width, UINT height)
{
    memset(info, 0, sizeof *info);
    info->bmiHeader.biSize = sizeof info->bmiHeader;
    info->bmiHeader.biWidth = (LONG)width;
    info->bmiHeader.biHeight = -(LONG)height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biCompression = BI_RGB;
}

HBITMAP make_section(UINT width, UINT height, BYTE **pixels)
{
    BITMAPINFO info;
    describe_pixels(&info, width, height);
    return CreateDIBSection(0, &info, DIB_RGB_COLORS, (void **)pixels, 0, 0);
}

typedef int(WINAPI *DrawTextWProcedure)(HDC, LPCWSTR, int, LPRECT, UINT);

int draw_field_text(HDC dc, const StringField *field, RECT *rect, UINT format)
{
    DrawTextWProcedure drawTextW =
        (DrawTextWProcedure)(void (*)())wide_function(field, "user32.dll", "DrawTextW");
    if (drawTextW)
        return drawTextW(dc, field->wide, -1, rect, format);
    char text[2 * TEXT_FIELD];
    return DrawTextA(dc, field_as_ansi(field, text, sizeof text), -1, rect, format);
}
