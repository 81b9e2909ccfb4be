#ifndef PELWICK_DEMO_PNG_H
#define PELWICK_DEMO_PNG_H

#include <windows.h>

// Writes a top-down 32-bit BGRX pixel buffer as an uncompressed PNG file.
bool write_png(const char *path, const BYTE *pixels, int width, int height);

#endif
