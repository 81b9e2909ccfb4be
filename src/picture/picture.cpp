/*
 * Loads the pictures elements show and keeps each one until its file, colour or height changes.
 * picture_show compares a fresh stamp and the other inputs with those stored, and either returns
 * the kept bitmap or retires it and loads anew. The caller then hands the new bitmap on and calls
 * picture_settle, which deletes the old one. picture_info chooses the format in the same way but
 * keeps nothing.
 */
#include "decode.h"
#include "../util/platform.h"

// The file's format where the imaging component is: it is held for the
// length of one load, and *codecs is 0 where the system has none (never the
// 9x family's), and then every file goes to the platform's loader as BMP.
static PictureFormat format_of(const PathField *file, HMODULE *codecs)
{
    *codecs = nt_family() ? system_library("windowscodecs.dll") : 0;
    return *codecs ? check_file(file) : FORMAT_BMP;
}

static HBITMAP load_picture(const PathField *file, COLORREF under, int height)
{
    HMODULE codecs;
    PictureFormat format = format_of(file, &codecs);
    HBITMAP bitmap = 0;
    if (format == FORMAT_BMP)
        bitmap = load_bitmap(file, 0, height);
    else if (format != FORMAT_NONE)
        bitmap = decoded_bitmap(file, format, under, height);
    // The component is let go only after the decoding that needs it.
    if (codecs)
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
        // The cast keeps an ANSI byte above 0x7F from being sign-extended: 0xE9 compares as
        // 0x00E9, not 0xFFE9.
        WCHAR left = a->isWide ? a->wide[i] : (BYTE)a->ansi[i];
        if (left != (a->isWide ? b->wide[i] : (BYTE)b->ansi[i]))
            return false;
        // What lies in the field behind the terminator is left over and must not count.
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

// The old bitmap may still be in use until its successor is handed on, so it is set aside, not
// deleted. Only one is held: retiring twice without a settle deletes the earlier.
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
    // The stamp is taken before the load. If the file changes in between, the stored stamp is the
    // older one and the next call loads again.
    bool stamped = file_stamp(file, &stamp);
    if (picture->kept && stamped && same_stamp(stamp, picture->stamp) && under == picture->under &&
        height == picture->height && same_path(file, &picture->path))
        return picture->bitmap;
    retire(picture);
    picture->bitmap = load_picture(file, under, height);
    // A failed load or a missing stamp is not kept, so the next call tries the file again. The
    // fields below count only while kept is true.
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
    // retire moves the current bitmap into the retired slot, and settling then deletes it there.
    retire(picture);
    picture_settle(picture);
}

bool picture_info(const PathField *file, int *width, int *height, int *bitsPerPixel)
{
    HMODULE codecs;
    PictureFormat format = format_of(file, &codecs);
    bool known = false;
    if (format == FORMAT_BMP) {
        // The bitmap is made only to be measured, so it is deleted here whether or not the
        // measuring works.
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
