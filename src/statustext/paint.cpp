#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"
#include "../util/draw.h"
#include "../util/platform.h"

static const COLORREF shadowColor = RGB(128, 128, 128);
static const COLORREF white = RGB(255, 255, 255);

typedef DWORD(WINAPI *SetLayoutProcedure)(HDC, DWORD);

// What a pass draws: the caller's colours and style, or, while the person
// at the machine has high contrast on, the system's colours, opaque and
// without a shadow, so that the text never stands on a picture.  The
// caller's settings stay as they were, and show again when it goes off.
struct TextLook {
    COLORREF text, background;
    bool seeThrough, shadow;
    COLORREF frame[2]; // the black and the white frame
    COLORREF shade[2]; // the edges' dark and light colours
};

// Either see-through style, copied behind or live.
static bool see_through_style(DWORD style)
{
    return (style & (STS_TRANSPARENT | STS_LIVE)) != 0;
}

static TextLook text_look(const StatusTextState &text)
{
    DWORD style = text.style;
    TextLook look = {text.fontColor,           text.bkgdColor,
                     see_through_style(style), (style & STS_SHADOW) != 0,
                     {RGB(0, 0, 0), white},    {shadowColor, white}};
    if (high_contrast()) {
        look.text = look.frame[0] = look.frame[1] = GetSysColor(COLOR_WINDOWTEXT);
        look.background = GetSysColor(COLOR_WINDOW);
        look.seeThrough = look.shadow = false;
        look.shade[0] = GetSysColor(COLOR_BTNSHADOW);
        look.shade[1] = GetSysColor(COLOR_BTNHIGHLIGHT);
    }
    return look;
}

// Copies the parent's pixels from behind the element into the window.  The
// parent's window context has its origin at the parent's top-left corner,
// so the element's screen position is taken relative to that corner.  A
// mirrored parent's context counts from its right edge and would hand its
// pixels over mirrored: for the copy it counts from the left, as the
// screen does (SetLayout is looked up: Windows 95 mirrors nothing).
static void copy_parent_pixels(HWND window, const ElementWindow &element)
{
    RECT parentRect = {0, 0, 0, 0};
    GetWindowRect(element.parent, &parentRect);
    PAINTSTRUCT paint;
    HDC paintDc = BeginPaint(window, &paint);
    HDC parentDc = GetWindowDC(element.parent);
    SetLayoutProcedure setLayout =
        owner_mirrored(&element) ? (SetLayoutProcedure)(void (*)())system_function("gdi32.dll", "SetLayout")
                                 : 0;
    DWORD parentLayout = setLayout ? setLayout(parentDc, 0) : 0;
    BitBlt(paintDc, 0, 0, element.width, element.height, parentDc, element.x - parentRect.left,
           element.y - parentRect.top, SRCCOPY);
    if (setLayout)
        setLayout(parentDc, parentLayout);
    EndPaint(window, &paint);
    ReleaseDC(element.parent, parentDc);
}

// A live text's glyphs are drawn in shades of grey, whatever the system's
// font smoothing, as the coverage its alpha takes.
static HFONT create_text_font(const StatusTextState &text, BYTE quality)
{
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = text.fontHeight;
    font.lfWeight = text.style & STS_BOLD ? FW_BOLD : FW_MEDIUM;
    font.lfItalic = text.style & STS_ITALIC ? 1 : 0;
    font.lfCharSet = text.charset;
    font.lfQuality = quality;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return CreateFontIndirectA(&font);
}

// The text follows its owner's reading order: from an owner that reads
// right to left it stands at the right, unless centred, in that order.
static UINT text_format(const StatusTextState &text)
{
    DWORD style = text.style;
    UINT format = DT_NOCLIP;
    if (!(style & STS_MULTILINE))
        format |= DT_SINGLELINE;
    if (style & STS_VCENTER)
        format |= DT_VCENTER;
    if (style & STS_CENTER)
        format |= DT_CENTER;
    if (owner_reads_right_to_left(&text.window))
        format |= DT_RTLREADING | (style & STS_CENTER ? 0 : DT_RIGHT);
    return format;
}

// The shadow, where the look has one, then the text over it, in the
// colours given.
static void draw_text(HDC dc, const RECT &client, const StatusTextState &text, const TextLook &look,
                      COLORREF textColor, COLORREF shadow, BYTE quality)
{
    HFONT font = create_text_font(text, quality);
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    UINT format = text_format(text);
    if (look.shadow) {
        RECT shadowRect = {client.left + 1, client.top + 1, client.right + 1, client.bottom + 1};
        SetTextColor(dc, shadow);
        draw_field_text(dc, &text.text, &shadowRect, format);
    }
    SetTextColor(dc, textColor);
    draw_field_text(dc, &text.text, (RECT *)&client, format);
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

static void draw_border(HDC dc, const RECT &client, DWORD style, const TextLook &look)
{
    if (style & STS_BLACKFRAME)
        draw_outline(dc, client, look.frame[0]);
    else if (style & STS_WHITEFRAME)
        draw_outline(dc, client, look.frame[1]);
    else if (style & STS_SUNKEN)
        draw_edge(dc, client, look.shade[0], look.shade[1]);
    else if (style & STS_RAISED)
        draw_edge(dc, client, look.shade[1], look.shade[0]);
}

bool text_copies_behind(HWND window, DWORD style)
{
    return see_through_style(style) && !text_live(window, style);
}

// Into the window's own context: a see-through text over the parent's
// pixels copied behind it, any other on its background and inside its
// border.  A see-through style has no border, even drawn opaque.
static void paint_window(HWND window, const RECT &client, const StatusTextState &text, const TextLook &look)
{
    if (look.seeThrough)
        copy_parent_pixels(window, text.window);
    HDC dc = GetWindowDC(window);
    if (!look.seeThrough)
        fill_solid(dc, client, look.background);
    draw_text(dc, client, text, look, look.text, shadowColor, DEFAULT_QUALITY);
    if (!see_through_style(text.style))
        draw_border(dc, client, text.style, look);
    ReleaseDC(window, dc);
}

// Live: the glyphs' coverage, or, where the look is opaque (high
// contrast), the text on its background, with no border.
static void paint_live(HWND window, const RECT &client, const StatusTextState &text, const TextLook &look)
{
    LiveBitmap live;
    HDC dc = live_begin(client, &live);
    if (!dc)
        return;
    if (look.seeThrough) {
        draw_text(dc, client, text, look, RGB(0, 255, 0), RGB(255, 0, 0), ANTIALIASED_QUALITY);
    } else {
        fill_solid(dc, client, look.background);
        draw_text(dc, client, text, look, look.text, shadowColor, DEFAULT_QUALITY);
    }
    live_end(window, &live, look.text, shadowColor, !look.seeThrough);
}

void text_paint(HWND window, const StatusTextState &text)
{
    TextLook look = text_look(text);
    RECT client;
    GetClientRect(window, &client);
    if (text_live(window, text.style))
        paint_live(window, client, text, look);
    else
        paint_window(window, client, text, look);
    // What the pass drew is what stays: the static control would otherwise
    // paint its white rectangle over it when the message reaches it.
    ValidateRect(window, 0);
}
