#ifndef PELWICK_TEXT_H
#define PELWICK_TEXT_H

#include <windows.h>

enum { PATH_FIELD = 520, TEXT_FIELD = 256 };

// The library's empty string: an image or file field that holds no path.
extern const char empty_string[];

// Whether the caller's string can be read up to its terminator or its first
// size bytes (units for a wide string), whichever comes first.  NULL, a
// small address and a string that runs into memory we may not read are all
// unreadable.
bool readable_string(const char *source, int size);
bool readable_wide_string(const WCHAR *source, int units);

// Copies a zero-terminated ANSI string into a field of size bytes, cut to
// size - 1 bytes and never inside a character of the code page.  A string
// that is not readable within those bytes is refused whole: the field is
// left alone and false returned.
bool copy_bounded(char *field, int size, const char *source);

// The same for a string that must not be cut: one longer than size - 1
// bytes is refused like an unreadable one.
bool copy_whole(char *field, int size, const char *source);

// A text or path as the caller last gave it: ANSI, or wide on the NT
// family, where it is drawn and loaded as it stands.  On the 9x family a
// wide string is turned into the system code page and kept as ANSI.
struct TextField {
    char ansi[TEXT_FIELD];
    WCHAR wide[TEXT_FIELD];
    bool isWide;
};

struct PathField {
    char ansi[PATH_FIELD];
    WCHAR wide[PATH_FIELD];
    bool isWide;
};

// Each refuses what the copies above refuse and then keeps the field as it
// was.  A text is cut to the field, never through a character (a surrogate
// pair counts as one); a wide path longer than the field is refused.
bool set_text(TextField *field, const char *source);
bool set_wide_text(TextField *field, const WCHAR *source);
bool set_path(PathField *field, const char *source);
bool set_wide_path(PathField *field, const WCHAR *source);

bool path_is_empty(const PathField *field);

// LoadImage of the field's file as a bitmap of the given size (0 for the
// file's own).
HBITMAP load_bitmap(const PathField *field, int width, int height);

// DrawText of the field's text.
int draw_field_text(HDC dc, const TextField *field, RECT *rect, UINT format);

// The text as UTF-16 into a buffer of units, converted from the code page
// when it is ANSI.
void field_text_as_wide(const TextField *field, WCHAR *buffer, int units);
// The path as UTF-16 into a buffer of PATH_FIELD units.
void path_as_wide(const PathField *field, WCHAR *buffer);

#endif
