// The see-through text drawn live: into a 32-bit bitmap of its own whose
// alpha is how much of each pixel the glyphs cover, its colour
// premultiplied by it, which the window, made layered, hands the system to
// lay over whatever lies beneath, as it stands at every moment (Windows
// 2000 on).  The glyphs are drawn in colours that say their coverage: the
// text in green and its shadow under it in red on black, so that green is
// the text's coverage and red what it leaves of the shadow's.
#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "statustext.h"
#include "../util/draw.h"
#include "../util/platform.h"

typedef BOOL(WINAPI *UpdateLayeredWindowProcedure)(HWND, HDC, POINT *, SIZE *, HDC, POINT *, COLORREF,
                                                   BLENDFUNCTION *, DWORD);

// Wine's user32 has the function even where it reports the 9x family, which
// has no layered windows.
static UpdateLayeredWindowProcedure update_function()
{
    if (!nt_family())
        return 0;
    return (UpdateLayeredWindowProcedure)(void (*)())system_function("user32.dll", "UpdateLayeredWindow");
}

// The bitmap is the window's size: one larger than a 4K screen's would cost
// its hundreds of megabytes at every change.
static const LONG mostLivePixels = 3840 * 2160;

bool text_live(HWND window, DWORD style)
{
    RECT client;
    if (!(style & STS_LIVE) || !update_function() || !GetClientRect(window, &client))
        return false;
    return (LONGLONG)client.right * client.bottom <= mostLivePixels;
}

void live_layer(HWND window, DWORD style)
{
    LONG extended = GetWindowLongA(window, GWL_EXSTYLE);
    LONG wanted = text_live(window, style) ? extended | WS_EX_LAYERED : extended & ~WS_EX_LAYERED;
    if (wanted != extended)
        SetWindowLongA(window, GWL_EXSTYLE, wanted);
}

HDC live_begin(const RECT &client, LiveBitmap *bitmap)
{
    bitmap->size.cx = client.right - client.left;
    bitmap->size.cy = client.bottom - client.top;
    bitmap->memory = CreateCompatibleDC(0);
    bitmap->section =
        bitmap->memory ? make_section((UINT)bitmap->size.cx, (UINT)bitmap->size.cy, &bitmap->pixels) : 0;
    if (!bitmap->section) {
        if (bitmap->memory)
            DeleteDC(bitmap->memory);
        return 0;
    }
    bitmap->previous = SelectObject(bitmap->memory, bitmap->section);
    return bitmap->memory;
}

static BYTE premultiplied(int text, int shadow, UINT textCoverage, UINT shadowCoverage)
{
    return (BYTE)((text * textCoverage + shadow * shadowCoverage + 127) / 255);
}

// Each pixel's coverage turned into its alpha and premultiplied colour, or,
// drawn opaque, the alpha made whole.
void live_end(HWND window, LiveBitmap *bitmap, COLORREF text, COLORREF shadow, bool opaque)
{
    BYTE *pixel = bitmap->pixels;
    for (LONG count = bitmap->size.cx * bitmap->size.cy; count--; pixel += 4) {
        UINT textCoverage = pixel[1], shadowCoverage = pixel[2];
        if (opaque) {
            pixel[3] = 255;
            continue;
        }
        UINT alpha = textCoverage + shadowCoverage;
        pixel[0] = premultiplied(GetBValue(text), GetBValue(shadow), textCoverage, shadowCoverage);
        pixel[1] = premultiplied(GetGValue(text), GetGValue(shadow), textCoverage, shadowCoverage);
        pixel[2] = premultiplied(GetRValue(text), GetRValue(shadow), textCoverage, shadowCoverage);
        pixel[3] = (BYTE)(alpha < 255 ? alpha : 255);
    }
    UpdateLayeredWindowProcedure update = update_function();
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (update)
        update(window, 0, 0, &bitmap->size, bitmap->memory, &origin, 0, &blend, ULW_ALPHA);
    SelectObject(bitmap->memory, bitmap->previous);
    DeleteObject(bitmap->section);
    DeleteDC(bitmap->memory);
}
