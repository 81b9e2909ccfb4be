#include "decode.h"
#include "../util/platform.h"

// The file's format where the imaging component is: it is held for the
// length of one load, and *codecs is 0 where the system has none (never the
// 9x family's), and then every file goes to the platform's loader as BMP.
static PictureFormat format_of(const StringField *file, HMODULE *codecs)
{
    *codecs = nt_family() ? system_library("windowscodecs.dll") : 0;
    return *codecs ? check_file(file) : FORMAT_BMP;
}

// At 96 DPI a BMP goes to the platform's loader, which stretches it to the
// height; at another the loader reads it at its own size and it is scaled.
static HBITMAP load_picture(const StringField *file, const ShownAs &shown)
{
    HMODULE codecs;
    PictureFormat format = format_of(file, &codecs);
    HBITMAP bitmap = 0;
    if (format == FORMAT_BMP && shown.dpi == 96) {
        bitmap = load_bitmap(file, 0, shown.height);
    } else if (format == FORMAT_BMP) {
        HBITMAP loaded = load_bitmap(file, 0, 0);
        bitmap = loaded ? scaled_bmp(loaded, shown) : 0;
        if (loaded)
            DeleteObject(loaded);
    } else if (format != FORMAT_NONE) {
        bitmap = decoded_bitmap(file, format, shown);
    }
    if (codecs)
        FreeLibrary(codecs);
    return bitmap;
}

// The picture made for the scale nearest the DPI's, or the file itself,
// should that one not load.
static HBITMAP load_for_dpi(const StringField *file, COLORREF under, int height, int dpi, StringField *loaded)
{
    ShownAs shown = {under, height, dpi, 100};
    choose_variant(file, dpi, loaded, &shown.scale);
    HBITMAP bitmap = load_picture(loaded, shown);
    if (bitmap || shown.scale == 100)
        return bitmap;
    *loaded = *file;
    shown.scale = 100;
    return load_picture(file, shown);
}

// Exactly the same characters: the platform's comparisons follow the
// language's rules, which take some different strings as equal.
static bool same_path(const StringField *a, const StringField *b)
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

// A picture made for a scale that it was loaded from must stand as it was
// too.
static bool loaded_stands(const Picture *picture)
{
    if (same_path(&picture->loaded, &picture->path))
        return true;
    FileStamp stamp;
    return file_stamp(&picture->loaded, &stamp) && same_stamp(stamp, picture->loadedStamp);
}

HBITMAP picture_show(Picture *picture, const StringField *file, COLORREF under, int height, int dpi)
{
    FileStamp stamp;
    bool stamped = file_stamp(file, &stamp);
    if (picture->kept && stamped && same_stamp(stamp, picture->stamp) && under == picture->under &&
        height == picture->height && dpi == picture->dpi && same_path(file, &picture->path) &&
        loaded_stands(picture))
        return picture->bitmap;
    retire(picture);
    picture->bitmap = load_for_dpi(file, under, height, dpi, &picture->loaded);
    picture->kept = picture->bitmap && stamped && file_stamp(&picture->loaded, &picture->loadedStamp);
    picture->path = *file;
    picture->stamp = stamp;
    picture->under = under;
    picture->height = height;
    picture->dpi = dpi;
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

bool picture_info(const StringField *file, int *width, int *height, int *bitsPerPixel)
{
    HMODULE codecs;
    PictureFormat format = format_of(file, &codecs);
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
