// The caller's strings, kept in fields of the library's own: a text or a
// path, ANSI or wide.
#ifndef PELWICK_TEXT_H
#define PELWICK_TEXT_H

#include <windows.h>

#include "../../include/pelwick.h"

enum { TEXT_FIELD = PELWICK_TEXT_MAX + 1, PATH_FIELD = PELWICK_PATH_MAX + 1 };

// Whether the caller's string can be read up to its terminator or its first
// size bytes (units for a wide string), whichever comes first.  NULL, a
// small address and a string that runs into memory we may not read are all
// unreadable.
bool readable_string(const char *source, int size);
bool readable_wide_string(const WCHAR *source, int units);

// A string as the caller last gave it: ANSI, or wide on the NT family,
// where it is drawn and loaded as it stands.  On the 9x family a wide
// string is turned into the system code page and kept as ANSI.  A text and
// a path differ only in how much of it is kept, so one field holds either.
struct StringField {
    char ansi[PATH_FIELD];
    WCHAR wide[PATH_FIELD];
    bool isWide;
};

// How much a field keeps (in bytes or units, its terminating zero among
// them) and what becomes of a longer string: cut to it, never through a
// character (a double-byte or UTF-8 character of the code page, or a
// surrogate pair), or refused whole.
struct FieldBound {
    int size;
    bool wholeAnsi;
    bool wholeWide;
};

// A text is cut; so is an ANSI path, while a wide path is refused; a
// path that must name its file exactly (GetBitmapInfo's) is refused either
// way.
extern const FieldBound textBound, pathBound, exactPathBound;

// The string, ANSI or wide (the other 0), into the field.  False, the field
// as it was, for a string that cannot be read within the bound, or one that
// the bound refuses.
bool set_field(StringField *field, const FieldBound &bound, const char *ansi, const WCHAR *wide);

// An image or file field that holds no path: the library's empty string.
bool field_is_empty(const StringField *field);

// The field as UTF-16 into a buffer of units, converted from the code page
// when it is ANSI.
void field_as_wide(const StringField *field, WCHAR *buffer, int units);

// Where a field meets a system function that has an ANSI and a wide form:
// the wide one, found in the library, when the field is wide and the system
// has it; else 0, and the caller takes the field as ANSI: its own string,
// or its wide one turned into the code page in the buffer.
FARPROC wide_function(const StringField *field, const char *library, const char *name);
const char *field_as_ansi(const StringField *field, char *buffer, int size);

#endif
