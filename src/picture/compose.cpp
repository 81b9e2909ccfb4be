// A decoded picture made into the bitmap an element shows: blended over
// the element's colour, and made like the bitmap the loader makes of a BMP.
#include "decode.h"
#include "../util/draw.h"

// x / 255 for 0 <= x < 65535, exactly.
static UINT divide_255(UINT x)
{
    return (x + (x >> 8) + 1) >> 8;
}

// A pixel over the colour underneath, as AlphaBlend gives it: the colour
// premultiplied by its alpha, plus what shows through, each rounded.
static BYTE blend(UINT colour, UINT alpha, UINT under)
{
    if (alpha == 255)
        return (BYTE)colour;
    return (BYTE)(divide_255(colour * alpha + 127) + divide_255(under * (255 - alpha) + 127));
}

static void blend_over(Decoded *decoded, COLORREF under)
{
    BYTE *pixel = decoded->pixels;
    for (UINT count = decoded->width * decoded->height; count--; pixel += 4) {
        UINT alpha = pixel[3];
        pixel[0] = blend(pixel[0], alpha, GetBValue(under));
        pixel[1] = blend(pixel[1], alpha, GetGValue(under));
        pixel[2] = blend(pixel[2], alpha, GetRValue(under));
        pixel[3] = 0;
    }
}

// A bitmap compatible with the display, as the loader makes of a BMP, and
// stretched the way it stretches one.
HBITMAP display_bitmap(const BYTE *pixels, UINT width, UINT height, int shownHeight)
{
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, (int)width, shownHeight) : 0;
    if (bitmap) {
        BITMAPINFO info;
        describe_pixels(&info, width, height);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        int drawn = StretchDIBits(memory, 0, 0, (int)width, shownHeight, 0, 0, (int)width, (int)height,
                                  pixels, &info, DIB_RGB_COLORS, SRCCOPY);
        SelectObject(memory, previous);
        if (!drawn) {
            DeleteObject(bitmap);
            bitmap = 0;
        }
    }
    if (memory)
        DeleteDC(memory);
    ReleaseDC(0, screen);
    return bitmap;
}

// Scaled for the DPI, the height a tile is stretched to stays the window's.
static HBITMAP shown_bitmap(const BYTE *pixels, UINT width, UINT height, const ShownAs &shown)
{
    if (shown.dpi == 96) {
        int shownHeight = shown.height ? shown.height : (int)height;
        if (!within_limits(width, (UINT)shownHeight))
            return 0;
        return display_bitmap(pixels, width, height, shownHeight);
    }
    UINT toWidth = scaled_side(width, shown.dpi, shown.scale);
    UINT toHeight = shown.height ? (UINT)shown.height : scaled_side(height, shown.dpi, shown.scale);
    if (!within_limits(toWidth, toHeight))
        return 0;
    if (toWidth == width && toHeight == height)
        return display_bitmap(pixels, width, height, (int)height);
    BYTE *scaled;
    HBITMAP section = scaled_section(pixels, width, height, toWidth, toHeight, &scaled);
    if (!section)
        return 0;
    HBITMAP bitmap = display_bitmap(scaled, toWidth, toHeight, (int)toHeight);
    DeleteObject(section);
    return bitmap;
}

HBITMAP decoded_bitmap(const StringField *file, PictureFormat format, const ShownAs &shown)
{
    Decoded decoded;
    if (!decode(file, format, true, &decoded))
        return 0;
    blend_over(&decoded, shown.under);
    HBITMAP bitmap = shown_bitmap(decoded.pixels, decoded.width, decoded.height, shown);
    DeleteObject(decoded.section);
    return bitmap;
}

// The loader's bitmap read back as 32-bit pixels, opaque.
HBITMAP scaled_bmp(HBITMAP loaded, const ShownAs &shown)
{
    BITMAP size;
    if (!GetObjectA(loaded, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0 ||
        !within_limits((UINT)size.bmWidth, (UINT)size.bmHeight))
        return 0;
    BYTE *pixels;
    HBITMAP section = make_section((UINT)size.bmWidth, (UINT)size.bmHeight, &pixels);
    if (!section)
        return 0;
    BITMAPINFO info;
    describe_pixels(&info, (UINT)size.bmWidth, (UINT)size.bmHeight);
    HDC screen = GetDC(0);
    int read = GetDIBits(screen, loaded, 0, (UINT)size.bmHeight, pixels, &info, DIB_RGB_COLORS);
    ReleaseDC(0, screen);
    HBITMAP bitmap = read ? shown_bitmap(pixels, (UINT)size.bmWidth, (UINT)size.bmHeight, shown) : 0;
    DeleteObject(section);
    return bitmap;
}
