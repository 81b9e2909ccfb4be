#include "progressbar.h"
#include "../util/draw.h"
#include "../util/fpu.h"
#include "../util/platform.h"

// position * 0.01 * innerWidth in double precision, truncated.  The caller's
// thread may run its x87 unit at 64-bit precision, which rounds 29 * 0.01 *
// 100 to 29 instead of 28, so the precision control is set to 53 bits for
// the computation and given back after it.
static int bar_length(int position, int innerWidth)
{
    unsigned short callerControl = fpu_double_precision();
    volatile double length = (double)position * 0.01;
    length = length * (double)innerWidth;
    int truncated = (int)length;
    fpu_restore(callerControl);
    return truncated;
}

// The colours a pass paints in: the caller's, with the filled part in the
// state's colour and untiled in a state other than normal, or, while the
// person at the machine has high contrast on, the system's in every state,
// with no tiles.  The caller's settings stay as they were, and show again
// when it goes off.
struct BarLook {
    COLORREF bar, background, frame, textOverBar, textOverBackground;
    bool barTiled, backgroundTiled;
};

static BarLook bar_look(const ProgressBarState &bar, const BarMode &mode)
{
    BarLook look;
    look.bar = look.textOverBackground = bar.barColor;
    look.background = look.textOverBar = bar.bkgdColor;
    look.frame = RGB(0, 0, 0);
    look.barTiled = look.backgroundTiled = true;
    if (mode.state != PBST_NORMAL) {
        look.bar = look.textOverBackground = mode.state == PBST_ERROR ? mode.errorColor : mode.pausedColor;
        look.barTiled = false;
    }
    if (high_contrast()) {
        look.bar = GetSysColor(COLOR_HIGHLIGHT);
        look.background = GetSysColor(COLOR_WINDOW);
        look.frame = GetSysColor(COLOR_WINDOWTEXT);
        look.textOverBar = GetSysColor(COLOR_HIGHLIGHTTEXT);
        look.textOverBackground = look.frame;
        look.barTiled = look.backgroundTiled = false;
    }
    return look;
}

// From the left edge, or from the right one where the owner's window is
// mirrored, as the platform's own bar fills there.
static RECT bar_rect(const RECT &client, int position, bool fromRight)
{
    int length = bar_length(position, client.right - client.left - 2);
    RECT bar = {client.left + 1, client.top + 1, client.left + 1 + length, client.bottom - 1};
    if (fromRight) {
        bar.left = client.right - 1 - length;
        bar.right = client.right - 1;
    }
    return bar;
}

static RECT background_rect(const RECT &client, const RECT &bar, bool fromRight)
{
    RECT background = {bar.right, client.top, client.right, client.bottom};
    if (fromRight) {
        background.left = client.left;
        background.right = bar.left;
    }
    return background;
}

// The marquee's block, its leading edge so far from the start edge and cut
// to the inner area, where it enters and leaves.
static RECT marquee_rect(const RECT &client, int lead, bool fromRight)
{
    int innerWidth = client.right - client.left - 2;
    int trail = lead - marquee_block(innerWidth);
    int from = trail > 0 ? trail : 0, to = lead < innerWidth ? lead : innerWidth;
    if (to < from)
        to = from;
    RECT block = {client.left + 1 + from, client.top + 1, client.left + 1 + to, client.bottom - 1};
    if (fromRight) {
        block.left = client.right - 1 - to;
        block.right = client.right - 1 - from;
    }
    return block;
}

// A brush tiled from the image file, stretched to the window's height and
// over the area's colour, its width scaled for the DPI, or the solid colour
// when there is no image or no tiles are shown.  An image that does not
// load gives no brush.
static HBRUSH area_brush(Picture *picture, const StringField *image, COLORREF color, int height, bool tiled,
                         int dpi)
{
    if (!tiled || field_is_empty(image))
        return CreateSolidBrush(color);
    HBITMAP bitmap = picture_show(picture, image, color, height, dpi);
    HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : 0;
    picture_settle(picture);
    return brush;
}

// An area without a brush keeps the black underneath.  (FillRect would
// take a null brush for a system colour index on some platforms.)
static void fill_area(HDC dc, const RECT &area, HBRUSH brush)
{
    if (brush)
        FillRect(dc, &area, brush);
}

static HFONT create_text_font(int height)
{
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = height;
    font.lfWeight = FW_SEMIBOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return CreateFontIndirectA(&font);
}

// The percentage's height: the font mapper's default (0) at 96 DPI.  At
// another DPI the installer's own text grows with it, and the default does
// not, so the default's height is scaled by the DPI over 96.  The default
// is the process's for good: measured once.
static int text_height(HDC dc, int dpi)
{
    static int defaultHeight;
    if (dpi == 96 || dpi <= 0)
        return 0;
    if (!defaultHeight) {
        HFONT font = create_text_font(0);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICA metrics;
        if (GetTextMetricsA(dc, &metrics) && metrics.tmHeight > 0)
            defaultHeight = metrics.tmHeight;
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    return defaultHeight ? MulDiv(defaultHeight, dpi, 96) : 0;
}

static void draw_clipped_text(HDC dc, const RECT &clip, const RECT &client, const char *text, COLORREF color)
{
    HRGN region = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
    if (!region)
        return; // unclipped, this colour would cover the other part too
    SelectClipRgn(dc, region);
    DeleteObject(region); // the context keeps its own copy
    SetTextColor(dc, color);
    DrawTextA(dc, text, -1, (RECT *)&client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The percentage text in the background colour over the bar and in the bar
// colour over the background.  The background's clipping region stays in
// force for the frame.
static void draw_percent_text(HDC dc, const RECT &client, const RECT &bar, const RECT &background,
                              int position, const BarLook &look, int dpi)
{
    char text[16];
    wsprintfA(text, "%d%c", position, '%');
    HFONT font = create_text_font(text_height(dc, dpi));
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    draw_clipped_text(dc, bar, client, text, look.textOverBar);
    draw_clipped_text(dc, background, client, text, look.textOverBackground);
    SelectObject(dc, previousFont);
    DeleteObject(font);
}

// The marquee's block over the whole background, with no percentage: what
// the bar holds meanwhile is not what it shows.
static void paint_marquee(HDC dc, const RECT &client, int lead, bool fromRight, HBRUSH barBrush,
                          HBRUSH backgroundBrush)
{
    fill_area(dc, background_rect(client, bar_rect(client, 0, fromRight), fromRight), backgroundBrush);
    fill_area(dc, marquee_rect(client, lead, fromRight), barBrush);
}

static void paint_position(HDC dc, const RECT &client, const ProgressBarState &state, bool fromRight,
                           const BarLook &look, int dpi, HBRUSH barBrush, HBRUSH backgroundBrush)
{
    RECT bar = bar_rect(client, state.position, fromRight);
    fill_area(dc, bar, barBrush);
    RECT background = background_rect(client, bar, fromRight);
    fill_area(dc, background, backgroundBrush);
    if (state.showPercentText)
        draw_percent_text(dc, client, bar, background, state.position, look, dpi);
}

void bar_paint(HWND window, const ProgressBarState &bar, const BarMode &mode, BarPictures *pictures)
{
    HDC dc = GetWindowDC(window);
    RECT client;
    GetClientRect(window, &client);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(255, 255, 255));
    int height = client.bottom - client.top;
    BarLook look = bar_look(bar, mode);
    bool fromRight = owner_mirrored(&bar.window);
    int dpi = element_dpi(&bar.window);
    HBRUSH barBrush = area_brush(&pictures->bar, &bar.barImage, look.bar, height, look.barTiled, dpi);
    HBRUSH backgroundBrush =
        area_brush(&pictures->background, &bar.bkgdImage, look.background, height, look.backgroundTiled, dpi);
    fill_solid(dc, client, look.frame);
    if (mode.marquee)
        paint_marquee(dc, client, mode.marqueeLead, fromRight, barBrush, backgroundBrush);
    else
        paint_position(dc, client, bar, fromRight, look, dpi, barBrush, backgroundBrush);
    draw_outline(dc, client, look.frame);
    DeleteObject(backgroundBrush);
    DeleteObject(barBrush);
    ReleaseDC(window, dc);
    // What the pass drew is what stays: the static control would otherwise
    // paint its white rectangle over it when the message reaches it.
    ValidateRect(window, 0);
}
