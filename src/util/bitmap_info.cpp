#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "text.h"

// The size and depth of the bitmap the platform's loader makes of the file,
// which for a display-compatible bitmap is the display's depth.  The loader
// gets our own copy of the path, so it never reads the caller's memory.
static PELWICK_BYTE bitmap_info(const PathField *file, int *width, int *height, int *bitsPerPixel)
{
    if (!width || !height || !bitsPerPixel)
        return 0;
    HBITMAP bitmap = load_bitmap(file, 0, 0);
    if (!bitmap)
        return 0;
    BITMAP header;
    int read = GetObjectA(bitmap, sizeof header, &header);
    DeleteObject(bitmap);
    if (!read)
        return 0;
    *width = header.bmWidth;
    *height = header.bmHeight;
    *bitsPerPixel = header.bmBitsPixel;
    return 1;
}

extern "C" {

// A path too long for the field is refused rather than cut to another name.
PELWICK_BYTE WINAPI GetBitmapInfo(const char *path, int *width, int *height, int *bitsPerPixel)
{
    PathField file;
    file.isWide = false;
    if (!copy_whole(file.ansi, PATH_FIELD, path))
        return 0;
    return bitmap_info(&file, width, height, bitsPerPixel);
}

PELWICK_BYTE WINAPI GetBitmapInfoW(const WCHAR *path, int *width, int *height, int *bitsPerPixel)
{
    PathField file;
    if (!set_wide_path(&file, path))
        return 0;
    return bitmap_info(&file, width, height, bitsPerPixel);
}
}
