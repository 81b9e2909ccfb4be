#ifndef PELWICK_TEXT_H
#define PELWICK_TEXT_H

#include <windows.h>

enum { PATH_FIELD = 520, TEXT_FIELD = 256 };

// The library's empty string: an image or file field that holds no path.
extern const char empty_string[];

// Copies a zero-terminated ANSI string into a field of size bytes, cut to
// size - 1 bytes and never inside a double-byte character.  A NULL source
// is refused: the field is left alone and false returned.
bool copy_bounded(char *field, int size, const char *source);

#endif
