#include "text.h"
#include "platform.h"

enum { PAGE_SIZE = 4096 };

typedef int(WINAPI *DrawTextWProcedure)(HDC, LPCWSTR, int, LPRECT, UINT);
typedef HANDLE(WINAPI *LoadImageWProcedure)(HINSTANCE, LPCWSTR, UINT, int, int, UINT);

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
static bool keep_as_ansi(char *ansi, int size, const WCHAR *source, int length, bool whole)
{
    char converted[2 * PATH_FIELD];
    int bytes = WideCharToMultiByte(CP_ACP, 0, source, length, converted, sizeof converted - 1, 0, 0);
    converted[bytes] = 0;
    return whole ? copy_whole(ansi, size, converted) : copy_bounded(ansi, size, converted);
}

static bool set_wide(char *ansi, WCHAR *wide, bool *isWide, int size, const WCHAR *source, bool whole)
{
    if (!readable_wide_string(source, size))
        return false;
    int length = fitting_wide_length(source, size);
    if (whole && source[length])
        return false;
    if (!nt_family()) {
        if (!keep_as_ansi(ansi, size, source, length, whole))
            return false;
        *isWide = false;
        return true;
    }
    copy_units(wide, source, length);
    *isWide = true;
    return true;
}

bool set_wide_text(TextField *field, const WCHAR *source)
{
    return set_wide(field->ansi, field->wide, &field->isWide, TEXT_FIELD, source, false);
}

bool set_wide_path(PathField *field, const WCHAR *source)
{
    return set_wide(field->ansi, field->wide, &field->isWide, PATH_FIELD, source, true);
}

// Where the wide function is missing, the string goes through the code page
// after all.
static void as_ansi(const WCHAR *wide, char *buffer, int size)
{
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, size, 0, 0);
    buffer[bytes ? bytes - 1 : 0] = 0;
}

HBITMAP load_bitmap(const PathField *field, int width, int height)
{
    if (!field->isWide)
        return (HBITMAP)LoadImageA(0, field->ansi, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
    LoadImageWProcedure loadImageW =
        (LoadImageWProcedure)(void (*)())system_function("user32.dll", "LoadImageW");
    if (loadImageW)
        return (HBITMAP)loadImageW(0, field->wide, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
    char path[2 * PATH_FIELD];
    as_ansi(field->wide, path, sizeof path);
    return (HBITMAP)LoadImageA(0, path, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
}

int draw_field_text(HDC dc, const TextField *field, RECT *rect, UINT format)
{
    if (!field->isWide)
        return DrawTextA(dc, field->ansi, -1, rect, format);
    DrawTextWProcedure drawTextW = (DrawTextWProcedure)(void (*)())system_function("user32.dll", "DrawTextW");
    if (drawTextW)
        return drawTextW(dc, field->wide, -1, rect, format);
    char text[2 * TEXT_FIELD];
    as_ansi(field->wide, text, sizeof text);
    return DrawTextA(dc, text, -1, rect, format);
}

static void string_as_wide(const char *ansi, const WCHAR *wide, bool isWide, WCHAR *buffer, int units)
{
    if (isWide) {
        copy_units(buffer, wide, fitting_wide_length(wide, units));
        return;
    }
    int written = MultiByteToWideChar(CP_ACP, 0, ansi, -1, buffer, units);
    buffer[written ? written - 1 : 0] = 0;
}

void field_text_as_wide(const TextField *field, WCHAR *buffer, int units)
{
    string_as_wide(field->ansi, field->wide, field->isWide, buffer, units);
}

void path_as_wide(const PathField *field, WCHAR *buffer)
{
    string_as_wide(field->ansi, field->wide, field->isWide, buffer, PATH_FIELD);
}
