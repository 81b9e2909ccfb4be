// A decoded picture made into the bitmap an element shows: blended over
// the element's colour, and made like the bitmap the loader makes of a BMP.
#include "decode.h"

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
static HBITMAP display_bitmap(const Decoded *decoded, int height)
{
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, (int)decoded->width, height) : 0;
    if (bitmap) {
        BITMAPINFO info;
        describe_pixels(&info, decoded->width, decoded->height);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        int drawn = StretchDIBits(memory, 0, 0, (int)decoded->width, height, 0, 0, (int)decoded->width,
                                  (int)decoded->height, decoded->pixels, &info, DIB_RGB_COLORS, SRCCOPY);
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

HBITMAP decoded_bitmap(const PathField *file, PictureFormat format, COLORREF under, int height)
{
    Decoded decoded;
    if (!decode(file, format, true, &decoded))
        return 0;
    HBITMAP bitmap = 0;
    int shownHeight = height ? height : (int)decoded.height;
    if (within_limits(decoded.width, (UINT)shownHeight)) {
        blend_over(&decoded, under);
        bitmap = display_bitmap(&decoded, shownHeight);
    }
    DeleteObject(decoded.section);
    return bitmap;
}
