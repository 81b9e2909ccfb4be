#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "picture.h"

// The loader and the decoder get our own copy of the path, so they never
// read the caller's memory.
static PELWICK_BYTE bitmap_info(const StringField *file, int *width, int *height, int *bitsPerPixel)
{
    if (!width || !height || !bitsPerPixel)
        return 0;
    return picture_info(file, width, height, bitsPerPixel);
}

extern "C" {

// A path too long for the field is refused rather than cut to another name.
PELWICK_BYTE WINAPI GetBitmapInfo(const char *path, int *width, int *height, int *bitsPerPixel)
{
    StringField file;
    if (!set_field(&file, exactPathBound, path, 0))
        return 0;
    return bitmap_info(&file, width, height, bitsPerPixel);
}

PELWICK_BYTE WINAPI GetBitmapInfoW(const WCHAR *path, int *width, int *height, int *bitsPerPixel)
{
    StringField file;
    if (!set_field(&file, exactPathBound, 0, path))
        return 0;
    return bitmap_info(&file, width, height, bitsPerPixel);
}
}
