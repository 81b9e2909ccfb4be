#ifndef PELWICK_TEXT_H
#define PELWICK_TEXT_H

#include <windows.h>

enum { PATH_FIELD = 520, TEXT_FIELD = 256 };

// The library's empty string: an image or file field that holds no path.
extern const char empty_string[];

// Whether the caller's string can be read up to its terminator or its first
// size bytes, whichever comes first.  NULL, a small address and a string
// that runs into memory we may not read are all unreadable.
bool readable_string(const char *source, int size);

// Copies a zero-terminated ANSI string into a field of size bytes, cut to
// size - 1 bytes and never inside a double-byte character.  A string that
// is not readable within those bytes is refused whole: the field is left
// alone and false returned.
bool copy_bounded(char *field, int size, const char *source);

// The same for a string that must not be cut: one longer than size - 1
// bytes is refused like an unreadable one.
bool copy_whole(char *field, int size, const char *source);

#endif
