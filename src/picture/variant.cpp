// Which file to load for a DPI: the file itself, or a picture made for a
// scale nearer the DPI's, beside it.
#include "decode.h"
#include "scale_name.h"
#include "../util/platform.h"

typedef HANDLE(WINAPI *FindFirstFileWProcedure)(LPCWSTR, LPWIN32_FIND_DATAW);
typedef BOOL(WINAPI *FindNextFileWProcedure)(HANDLE, LPWIN32_FIND_DATAW);
typedef DWORD(WINAPI *CharLowerBuffWProcedure)(LPWSTR, DWORD);

// A folder holds few such pictures; the search ends even if it holds many
// names like theirs.
enum { NAMES_LOOKED_AT = 64 };

static const WCHAR scaleInfix[] = L".scale-*.";

static unsigned length_of(const WCHAR *text)
{
    unsigned length = 0;
    while (text[length])
        length++;
    return length;
}

// Lower case as the system has it (the NT family), for the names'
// comparison; the ASCII letters are compared without regard to case in
// any case.
static void lower(WCHAR *text, unsigned length)
{
    CharLowerBuffWProcedure charLowerBuff =
        (CharLowerBuffWProcedure)(void (*)())system_function("user32.dll", "CharLowerBuffW");
    if (charLowerBuff)
        charLowerBuff(text, length);
}

// The names in the folder that the pattern matches, one at a time: the
// wide functions where the system has them, else the ANSI ones, whose
// names are widened.
struct NameSearch {
    HANDLE handle;
    bool wide;
    WCHAR name[MAX_PATH];
};

// A name that cannot be widened is no name of ours.
static bool take_name(NameSearch *search, const void *found)
{
    if (search->wide) {
        const WIN32_FIND_DATAW *data = (const WIN32_FIND_DATAW *)found;
        memcpy(search->name, data->cFileName, sizeof search->name);
        search->name[MAX_PATH - 1] = 0;
    } else if (!MultiByteToWideChar(CP_ACP, 0, ((const WIN32_FIND_DATAA *)found)->cFileName, -1, search->name,
                                    MAX_PATH)) {
        search->name[0] = 0;
    }
    return true;
}

// Each of the three below is kept out of line, so that its buffers do not
// add to its caller's frame.

// folder\stem.scale-*.extension, for the path whose extension's dot
// stands at dot.
static __attribute__((noinline)) bool first_name(NameSearch *search, const WCHAR *path, unsigned length,
                                                 unsigned dot)
{
    const unsigned infixLength = sizeof scaleInfix / sizeof scaleInfix[0] - 1;
    WCHAR pattern[PATH_FIELD];
    if (length + infixLength >= PATH_FIELD)
        return false;
    memcpy(pattern, path, dot * sizeof(WCHAR));
    memcpy(pattern + dot, scaleInfix, infixLength * sizeof(WCHAR));
    memcpy(pattern + dot + infixLength, path + dot + 1, (length - dot) * sizeof(WCHAR));
    FindFirstFileWProcedure findFirstW =
        (FindFirstFileWProcedure)(void (*)())system_function("kernel32.dll", "FindFirstFileW");
    search->wide = findFirstW && nt_family();
    if (search->wide) {
        WIN32_FIND_DATAW data;
        search->handle = findFirstW(pattern, &data);
        return search->handle != INVALID_HANDLE_VALUE && take_name(search, &data);
    }
    char ansiPattern[PATH_FIELD];
    if (!WideCharToMultiByte(CP_ACP, 0, pattern, -1, ansiPattern, PATH_FIELD, 0, 0))
        return false;
    WIN32_FIND_DATAA data;
    search->handle = FindFirstFileA(ansiPattern, &data);
    return search->handle != INVALID_HANDLE_VALUE && take_name(search, &data);
}

static __attribute__((noinline)) bool next_name(NameSearch *search)
{
    if (search->wide) {
        FindNextFileWProcedure findNextW =
            (FindNextFileWProcedure)(void (*)())system_function("kernel32.dll", "FindNextFileW");
        WIN32_FIND_DATAW data;
        return findNextW && findNextW(search->handle, &data) && take_name(search, &data);
    }
    WIN32_FIND_DATAA data;
    return FindNextFileA(search->handle, &data) && take_name(search, &data);
}

// The path's parts: where the name starts, and where its extension's dot
// stands (0 when it has none).
static void parts_of(const WCHAR *path, unsigned length, unsigned *nameStart, unsigned *dot)
{
    *nameStart = 0;
    *dot = 0;
    for (unsigned i = 0; i < length; i++) {
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
            *nameStart = i + 1;
            *dot = 0;
        } else if (path[i] == '.') {
            *dot = i;
        }
    }
}

// The scale a name found gives, the name lowered for the comparison.
static __attribute__((noinline)) bool scale_of(const WCHAR *name, const WCHAR *stem, unsigned stemLength,
                                               const WCHAR *extension, unsigned extensionLength,
                                               unsigned *scale)
{
    WCHAR lowered[MAX_PATH];
    unsigned length = length_of(name);
    memcpy(lowered, name, (length + 1) * sizeof(WCHAR));
    lower(lowered, length);
    return scale_of_name((const unsigned short *)lowered, length, (const unsigned short *)stem, stemLength,
                         (const unsigned short *)extension, extensionLength, scale);
}

void choose_variant(const StringField *file, int dpi, StringField *chosen, unsigned *scale)
{
    *chosen = *file;
    *scale = 100;
    unsigned wanted = (unsigned)MulDiv(dpi, 100, 96);
    if (wanted == 100)
        return;
    WCHAR path[PATH_FIELD];
    field_as_wide(file, path, PATH_FIELD);
    unsigned length = length_of(path), nameStart, dot;
    parts_of(path, length, &nameStart, &dot);
    if (dot <= nameStart || length - nameStart >= MAX_PATH)
        return;
    WCHAR stem[MAX_PATH];
    unsigned stemLength = dot - nameStart, extensionLength = length - dot - 1;
    memcpy(stem, path + nameStart, (length - nameStart + 1) * sizeof(WCHAR));
    lower(stem, length - nameStart);
    const WCHAR *extension = stem + stemLength + 1;

    // The best name found takes the file's name's place in the path, as
    // the folder holds it.
    NameSearch search;
    unsigned bestScale = 100;
    if (!first_name(&search, path, length, dot))
        return;
    for (int looked = 0; looked < NAMES_LOOKED_AT; looked++) {
        unsigned found, nameLength = length_of(search.name);
        if (scale_of(search.name, stem, stemLength, extension, extensionLength, &found) &&
            scale_serves_better(found, bestScale, wanted) && nameStart + nameLength < PATH_FIELD) {
            bestScale = found;
            memcpy(path + nameStart, search.name, (nameLength + 1) * sizeof(WCHAR));
        }
        if (!next_name(&search))
            break;
    }
    FindClose(search.handle);
    if (bestScale != 100 && set_field(chosen, pathBound, 0, path))
        *scale = bestScale;
    else
        *chosen = *file;
}
