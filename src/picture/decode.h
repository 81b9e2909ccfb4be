// Inside the picture code: the file, its format and its checks, and the
// decoder.
#ifndef PELWICK_DECODE_H
#define PELWICK_DECODE_H

#include "format.h"
#include "picture.h"

// The file opened for reading, as others may go on writing or deleting it;
// INVALID_HANDLE_VALUE when it cannot be.
HANDLE open_file(const PathField *file);

// The file's size and last-write time, read without opening it; false where
// they cannot be told, so that nothing is kept.
bool file_stamp(const PathField *file, FileStamp *stamp);

// The file's format by its first bytes, as picture_format tells it; a file
// that cannot be opened is FORMAT_NONE.
PictureFormat check_file(const PathField *file);

// A decoded picture: 32-bit pixels, straight alpha, top row first, in a
// section of its own; and the depth of the file's own pixel format.
struct Decoded {
    HBITMAP section;
    BYTE *pixels;
    UINT width, height, bitsPerPixel;
};

// Decodes a checked PNG, JPEG or GIF, its first frame, through the imaging
// component; without pixels, only its size and depth are read.
bool decode(const PathField *file, PictureFormat format, bool withPixels, Decoded *decoded);

// The header of such pixels: 32 bits, top row first.
void describe_pixels(BITMAPINFO *info, UINT width, UINT height);

// The decoded file's picture as an element shows it: opaque over the
// colour, stretched to the height (0 for its own), compatible with the
// display; 0 when it cannot be made.
HBITMAP decoded_bitmap(const PathField *file, PictureFormat format, COLORREF under, int height);

#endif
