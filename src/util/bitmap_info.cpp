#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "text.h"

// The size and depth of the bitmap the platform's loader makes of the file,
// which for a display-compatible bitmap is the display's depth.
extern "C" PELWICK_BYTE WINAPI GetBitmapInfo(const char *path, int *width, int *height, int *bitsPerPixel)
{
    // The loader gets our own copy, so it never reads the caller's memory;
    // a path too long for it is refused rather than cut to another name.
    char file[PATH_FIELD];
    if (!copy_whole(file, PATH_FIELD, path) || !width || !height || !bitsPerPixel)
        return 0;
    HBITMAP bitmap = (HBITMAP)LoadImageA(0, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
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
