#include "text.h"
#include "platform.h"

enum { PAGE_SIZE = 4096 };

// The library's empty string, which a field without a path compares equal
// to.
static const char empty_string[] = "";

const FieldBound textBound = {TEXT_FIELD, false, false};
const FieldBound pathBound = {PATH_FIELD, false, true};
const FieldBound exactPathBound = {PATH_FIELD, true, true};

// The platform checks the string for us: with no run-time library there is
// no handler of our own to catch a fault while we copy, and IsBadStringPtrA
// catches it on both families.  It reads no further than the copy will.
bool readable_string(const char *source, int size)
{
    return source && !IsBadStringPtrA(source, size);
}

// Neither family has a wide IsBadStringPtr to rely on (9x has only a stub),
// so each page the string reaches is checked as the walk first touches it.
bool readable_wide_string(const WCHAR *source, int units)
{
    if (!source)
        return false;
    for (int i = 0; i < units; i++) {
        const WCHAR *unit = source + i;
        // The unit's last byte starts a page not yet checked.
        bool newPage = i == 0 || (((UINT_PTR)unit + 1) & (PAGE_SIZE - 1)) < sizeof(WCHAR);
        if (newPage && IsBadReadPtr(unit, sizeof(WCHAR)))
            return false;
        if (!*unit)
            break;
    }
    return true;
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

static bool copy_ansi(char *field, int size, const char *source, bool whole)
{
    if (!readable_string(source, size))
        return false;
    int length = fitting_length(source, size);
    if (whole && source[length])
        return false;
    for (int i = 0; i < length; i++)
        field[i] = source[i];
    field[length] = 0;
    return true;
}

static bool is_high_surrogate(WCHAR unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// How many units fit in units - 1 without cutting a surrogate pair apart.
static int fitting_wide_length(const WCHAR *source, int units)
{
    int length = 0;
    while (source[length] && length < units - 1)
        length++;
    if (source[length] && length > 0 && is_high_surrogate(source[length - 1]))
        length--;
    return length;
}

static void copy_units(WCHAR *field, const WCHAR *source, int length)
{
    for (int i = 0; i < length; i++)
        field[i] = source[i];
    field[length] = 0;
}

// The 9x family draws and loads through the code page: the string is
// turned into it (what it cannot hold becomes its default character) and
// kept as ANSI.  Twice the units hold every double-byte character.
static bool keep_as_ansi(StringField *field, const FieldBound &bound, const WCHAR *source, int length)
{
    char converted[2 * PATH_FIELD];
    int bytes = WideCharToMultiByte(CP_ACP, 0, source, length, converted, sizeof converted - 1, 0, 0);
    converted[bytes] = 0;
    return copy_ansi(field->ansi, bound.size, converted, bound.wholeWide);
}

static bool set_wide(StringField *field, const FieldBound &bound, const WCHAR *source)
{
    if (!readable_wide_string(source, bound.size))
        return false;
    int length = fitting_wide_length(source, bound.size);
    if (bound.wholeWide && source[length])
        return false;
    if (!nt_family()) {
        if (!keep_as_ansi(field, bound, source, length))
            return false;
        field->isWide = false;
        return true;
    }
    copy_units(field->wide, source, length);
    field->isWide = true;
    return true;
}

bool set_field(StringField *field, const FieldBound &bound, const char *ansi, const WCHAR *wide)
{
    if (wide)
        return set_wide(field, bound, wide);
    if (!copy_ansi(field->ansi, bound.size, ansi, bound.wholeAnsi))
        return false;
    field->isWide = false;
    return true;
}

bool field_is_empty(const StringField *field)
{
    if (field->isWide)
        return !field->wide[0];
    return !lstrcmpA(field->ansi, empty_string);
}

void field_as_wide(const StringField *field, WCHAR *buffer, int units)
{
    if (field->isWide) {
        copy_units(buffer, field->wide, fitting_wide_length(field->wide, units));
        return;
    }
    int written = MultiByteToWideChar(CP_ACP, 0, field->ansi, -1, buffer, units);
    buffer[written ? written - 1 : 0] = 0;
}

FARPROC wide_function(const StringField *field, const char *library, const char *name)
{
    return field->isWide ? system_function(library, name) : 0;
}

const char *field_as_ansi(const StringField *field, char *buffer, int size)
{
    if (!field->isWide)
        return field->ansi;
    int bytes = WideCharToMultiByte(CP_ACP, 0, field->wide, -1, buffer, size, 0, 0);
    buffer[bytes ? bytes - 1 : 0] = 0;
    return buffer;
}
