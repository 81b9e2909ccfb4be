// A picture file's format, told by its first bytes, and the checks of
// structure that a PNG, JPEG or GIF must pass before the imaging component
// sees it.  They read a source of bytes front to back and know nothing of
// files or of the platform, so they build for the DLL and natively alike.
#ifndef PELWICK_FORMAT_H
#define PELWICK_FORMAT_H

enum PictureFormat { FORMAT_NONE, FORMAT_BMP, FORMAT_PNG, FORMAT_JPEG, FORMAT_GIF };

// A picture larger than this is refused from its header, before anything
// is allocated for its pixels; so is a tile stretched beyond it.
enum { PICTURE_SIDE_LIMIT = 16384, PICTURE_PIXEL_LIMIT = 64 * 1024 * 1024 };

bool within_limits(unsigned width, unsigned height);

// Bytes in order, as a file gives them: read fills the buffer with up to
// size bytes and returns how many it gave, 0 at the end or on a failure.
// There is no going back and no moving on but by reading.
struct ByteSource {
    unsigned (*read)(void *context, unsigned char *buffer, unsigned size);
    void *context;
};

// FORMAT_BMP for a file that starts as a BMP (the platform's loader checks
// the rest).  A PNG, JPEG or GIF is read to its end and refused
// (FORMAT_NONE) unless it is well formed and within the limits; so is
// anything else.
PictureFormat picture_format(const ByteSource *source);

#endif
