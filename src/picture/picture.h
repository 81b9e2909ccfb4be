// The pictures the elements show: BMP through the platform's loader, on
// every system, and PNG, JPEG and GIF through the Windows Imaging Component where
// the system has it (Vista on, and XP with it installed).  The format is
// told by the file's first bytes, never by its name.  Where the component
// or COM is missing, every file goes to the platform's loader, which takes
// BMP only.
//
// Each element keeps the picture it shows, decoded once and as shown (over
// its own colour, at the height it draws it), while the file's path, size
// and last-write time, the colour and the height stay the same: a file
// replaced on disk shows at the next painting.  No file is held open
// between paintings.
#ifndef PELWICK_PICTURE_H
#define PELWICK_PICTURE_H

#include <windows.h>

#include "../util/text.h"

struct FileStamp {
    DWORD sizeLow, sizeHigh;
    FILETIME written;
};

struct Picture {
    HBITMAP bitmap;  // as shown, or 0
    HBITMAP retired; // the one it replaced, until the new one is handed on
    bool kept;       // bitmap may serve again while the rest stays the same
    StringField path;
    FileStamp stamp;
    COLORREF under;
    int height;
    int dpi;
    StringField loaded; // the file it was made from: path, or a picture made for a scale beside it
    FileStamp loadedStamp;
};

// The file's picture, made opaque over the colour and stretched to the
// height (0 for its own), for the DPI, or 0 when the file cannot be
// loaded.  At 96 DPI it shows at its own width; at another, each side is
// scaled by the DPI over 96 (the height stays the one given), from the
// picture made for the scale nearest above the DPI's where one stands
// beside the file, named name.scale-NNN.ext, at its own size where its
// scale is the DPI's.  Made once for each file, colour, height and DPI.
// The bitmap stays the picture's: the caller hands it on or draws with
// it, and then calls picture_settle.
HBITMAP picture_show(Picture *picture, const StringField *file, COLORREF under, int height, int dpi);

// After the bitmap has been handed on: the one it replaced is released.
void picture_settle(Picture *picture);

// Releases everything the picture holds.
void picture_release(Picture *picture);

// The file's width, height and the depth of its own pixel format (a BMP's:
// that of the bitmap the loader makes of it); false, with nothing written,
// when it cannot be loaded.
bool picture_info(const StringField *file, int *width, int *height, int *bitsPerPixel);

#endif
