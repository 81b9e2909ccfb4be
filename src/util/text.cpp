#include "text.h"

const char empty_string[] = "";

// The platform checks the string for us: with no run-time library there is
// no handler of our own to catch a fault while we copy, and IsBadStringPtrA
// catches it on both families.  It reads no further than the copy will.
bool readable_string(const char *source, int size)
{
    return source && !IsBadStringPtrA(source, size);
}

// A UTF-8 code page has no lead bytes for IsDBCSLeadByte to tell: a cut
// there steps back over the continuation bytes of the character it split.
static int whole_utf8_length(const char *source, int length)
{
    if (!source[length] || GetACP() != CP_UTF8)
        return length;
    while (length > 0 && ((BYTE)source[length] & 0xC0) == 0x80)
        length--;
    return length;
}

// How many bytes of the string fit in size - 1 without splitting a
// character of the code page.
static int fitting_length(const char *source, int size)
{
    int length = 0;
    while (source[length] && length < size - 1) {
        int characterBytes = IsDBCSLeadByte((BYTE)source[length]) && source[length + 1] ? 2 : 1;
        if (length + characterBytes > size - 1)
            break;
        length += characterBytes;
    }
    return whole_utf8_length(source, length);
}

static void copy_bytes(char *field, const char *source, int length)
{
    for (int i = 0; i < length; i++)
        field[i] = source[i];
    field[length] = 0;
}

bool copy_bounded(char *field, int size, const char *source)
{
    if (!readable_string(source, size))
        return false;
    copy_bytes(field, source, fitting_length(source, size));
    return true;
}

bool copy_whole(char *field, int size, const char *source)
{
    if (!readable_string(source, size))
        return false;
    int length = fitting_length(source, size);
    if (source[length])
        return false;
    copy_bytes(field, source, length);
    return true;
}

static bool set_ansi(char *ansi, bool *isWide, int size, const char *source)
{
    if (!copy_bounded(ansi, size, source))
        return false;
    *isWide = false;
    return true;
}

bool set_text(TextField *field, const char *source)
{
    return set_ansi(field->ansi, &field->isWide, TEXT_FIELD, source);
}

bool set_path(PathField *field, const char *source)
{
    return set_ansi(field->ansi, &field->isWide, PATH_FIELD, source);
}

bool path_is_empty(const PathField *field)
{
    if (field->isWide)
        return !field->wide[0];
    return !lstrcmpA(field->ansi, empty_string);
}
