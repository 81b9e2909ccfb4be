// Inside the picture code: the file, its format and its checks, and the
// decoder.
#ifndef PELWICK_DECODE_H
#define PELWICK_DECODE_H

#include "format.h"
#include "picture.h"

// LoadImage of the file as a bitmap of the given size (0 for the file's
// own).
HBITMAP load_bitmap(const StringField *file, int width, int height);

// The file opened for reading, as others may go on writing or deleting it;
// INVALID_HANDLE_VALUE when it cannot be.
HANDLE open_file(const StringField *file);

// The file's size and last-write time, read without opening it; false where
// they cannot be told, so that nothing is kept.
bool file_stamp(const StringField *file, FileStamp *stamp);

// The file's format by its first bytes, as picture_format tells it; a file
// that cannot be opened is FORMAT_NONE.
PictureFormat check_file(const StringField *file);

// A decoded picture: 32-bit pixels, straight alpha, top row first, in a
// section of its own; and the depth of the file's own pixel format.
struct Decoded {
    HBITMAP section;
    BYTE *pixels;
    UINT width, height, bitsPerPixel;
};

// Decodes a checked PNG, JPEG or GIF, its first frame, through the imaging
// component; without pixels, only its size and depth are read.
bool decode(const StringField *file, PictureFormat format, bool withPixels, Decoded *decoded);

// How a picture is shown: over a colour, at a height (0 for its own), for
// a DPI; made for a scale in percent (a picture made for a scale, beside
// the file, or the file itself at 100).
struct ShownAs {
    COLORREF under;
    int height;
    int dpi;
    unsigned scale;
};

// The decoded file's picture as an element shows it: opaque over the
// colour, stretched to the height, compatible with the display; scaled by
// the DPI over 96 and over the scale it was made for, or at 96 DPI at its
// own width; 0 when it cannot be made.
HBITMAP decoded_bitmap(const StringField *file, PictureFormat format, const ShownAs &shown);

// A BMP that the platform's loader read, shown as above at a DPI other than
// 96; 0 when it cannot be.
HBITMAP scaled_bmp(HBITMAP loaded, const ShownAs &shown);

// compose.cpp: 32-bit pixels made into a bitmap compatible with the
// display, stretched to the height the way the loader stretches a BMP.
HBITMAP display_bitmap(const BYTE *pixels, UINT width, UINT height, int shownHeight);

// scale.cpp: the pixels resampled to another size, in a section of their
// own (0 when it cannot be made); and a side scaled for a DPI from the
// scale it was made for.
HBITMAP scaled_section(const BYTE *pixels, UINT width, UINT height, UINT toWidth, UINT toHeight,
                       BYTE **scaled);
UINT scaled_side(UINT side, int dpi, unsigned scale);

// variant.cpp: the file to load for a DPI, the file itself or a picture
// made for a scale beside it, as scale_name.h names them; its scale in
// *scale, 100 for the file itself.
void choose_variant(const StringField *file, int dpi, StringField *chosen, unsigned *scale);

#endif
