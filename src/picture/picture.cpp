#include "decode.h"
#include "../util/platform.h"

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
        memset(&info, 0, sizeof info);
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = (LONG)decoded->width;
        info.bmiHeader.biHeight = -(LONG)decoded->height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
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

static HBITMAP decoded_bitmap(const PathField *file, PictureFormat format, COLORREF under, int height)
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

// The imaging component, or 0 where the system has none (never the 9x
// family's).  Held for the length of one load.
static HMODULE load_codecs()
{
    return nt_family() ? LoadLibraryA("windowscodecs.dll") : 0;
}

static HBITMAP load_picture(const PathField *file, COLORREF under, int height)
{
    HMODULE codecs = load_codecs();
    if (!codecs)
        return load_bitmap(file, 0, height);
    HBITMAP bitmap = 0;
    PictureFormat format = check_file(file);
    if (format == FORMAT_BMP)
        bitmap = load_bitmap(file, 0, height);
    else if (format != FORMAT_NONE)
        bitmap = decoded_bitmap(file, format, under, height);
    FreeLibrary(codecs);
    return bitmap;
}

// Exactly the same characters: the platform's comparisons follow the
// language's rules, which take some different strings as equal.
static bool same_path(const PathField *a, const PathField *b)
{
    if (a->isWide != b->isWide)
        return false;
    for (int i = 0; i < PATH_FIELD; i++) {
        WCHAR left = a->isWide ? a->wide[i] : (BYTE)a->ansi[i];
        if (left != (a->isWide ? b->wide[i] : (BYTE)b->ansi[i]))
            return false;
        if (!left)
            return true;
    }
    return true;
}

static bool same_stamp(const FileStamp &a, const FileStamp &b)
{
    return a.sizeLow == b.sizeLow && a.sizeHigh == b.sizeHigh &&
           a.written.dwLowDateTime == b.written.dwLowDateTime &&
           a.written.dwHighDateTime == b.written.dwHighDateTime;
}

static void retire(Picture *picture)
{
    if (picture->retired)
        DeleteObject(picture->retired);
    picture->retired = picture->bitmap;
    picture->bitmap = 0;
    picture->kept = false;
}

HBITMAP picture_show(Picture *picture, const PathField *file, COLORREF under, int height)
{
    FileStamp stamp;
    bool stamped = file_stamp(file, &stamp);
    if (picture->kept && stamped && same_stamp(stamp, picture->stamp) && under == picture->under &&
        height == picture->height && same_path(file, &picture->path))
        return picture->bitmap;
    retire(picture);
    picture->bitmap = load_picture(file, under, height);
    picture->kept = picture->bitmap && stamped;
    picture->path = *file;
    picture->stamp = stamp;
    picture->under = under;
    picture->height = height;
    return picture->bitmap;
}

void picture_settle(Picture *picture)
{
    if (picture->retired)
        DeleteObject(picture->retired);
    picture->retired = 0;
}

void picture_release(Picture *picture)
{
    retire(picture);
    picture_settle(picture);
}

bool picture_info(const PathField *file, int *width, int *height, int *bitsPerPixel)
{
    HMODULE codecs = load_codecs();
    PictureFormat format = codecs ? check_file(file) : FORMAT_BMP;
    bool known = false;
    if (format == FORMAT_BMP) {
        HBITMAP bitmap = load_bitmap(file, 0, 0);
        BITMAP header;
        if (bitmap && GetObjectA(bitmap, sizeof header, &header)) {
            *width = header.bmWidth;
            *height = header.bmHeight;
            *bitsPerPixel = header.bmBitsPixel;
            known = true;
        }
        if (bitmap)
            DeleteObject(bitmap);
    } else {
        Decoded decoded;
        known = decode(file, format, false, &decoded);
        if (known) {
            *width = (int)decoded.width;
            *height = (int)decoded.height;
            *bitsPerPixel = (int)decoded.bitsPerPixel;
        }
    }
    if (codecs)
        FreeLibrary(codecs);
    return known;
}
