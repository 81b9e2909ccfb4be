#include "decode.h"
#include "../util/platform.h"

typedef HANDLE(WINAPI *CreateFileWProcedure)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                             HANDLE);
typedef BOOL(WINAPI *GetFileAttributesExAProcedure)(LPCSTR, GET_FILEEX_INFO_LEVELS, LPVOID);
typedef BOOL(WINAPI *GetFileAttributesExWProcedure)(LPCWSTR, GET_FILEEX_INFO_LEVELS, LPVOID);

typedef HANDLE(WINAPI *LoadImageWProcedure)(HINSTANCE, LPCWSTR, UINT, int, int, UINT);

// Each of these takes the field as wide where it is so and the system has
// the wide function, else as ANSI (text.h).

HBITMAP load_bitmap(const StringField *file, int width, int height)
{
    LoadImageWProcedure loadImageW =
        (LoadImageWProcedure)(void (*)())wide_function(file, "user32.dll", "LoadImageW");
    if (loadImageW)
        return (HBITMAP)loadImageW(0, file->wide, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
    char path[2 * PATH_FIELD];
    return (HBITMAP)LoadImageA(0, field_as_ansi(file, path, sizeof path), IMAGE_BITMAP, width, height,
                               LR_LOADFROMFILE);
}

// The checks run only where the imaging component is, on the NT family,
// which takes every share mode.
HANDLE open_file(const StringField *file)
{
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    CreateFileWProcedure createFileW =
        (CreateFileWProcedure)(void (*)())wide_function(file, "kernel32.dll", "CreateFileW");
    if (createFileW)
        return createFileW(file->wide, GENERIC_READ, share, 0, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, 0);
    char path[2 * PATH_FIELD];
    return CreateFileA(field_as_ansi(file, path, sizeof path), GENERIC_READ, share, 0, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, 0);
}

// Windows 95 has neither GetFileAttributesEx: there every painting loads
// the file anew.
bool file_stamp(const StringField *file, FileStamp *stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    BOOL found = FALSE;
    GetFileAttributesExWProcedure attributesW = (GetFileAttributesExWProcedure)(void (*)())wide_function(
        file, "kernel32.dll", "GetFileAttributesExW");
    if (attributesW) {
        found = attributesW(file->wide, GetFileExInfoStandard, &data);
    } else {
        GetFileAttributesExAProcedure attributesA =
            (GetFileAttributesExAProcedure)(void (*)())system_function("kernel32.dll",
                                                                       "GetFileAttributesExA");
        char path[2 * PATH_FIELD];
        found =
            attributesA && attributesA(field_as_ansi(file, path, sizeof path), GetFileExInfoStandard, &data);
    }
    if (!found || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    stamp->sizeLow = data.nFileSizeLow;
    stamp->sizeHigh = data.nFileSizeHigh;
    stamp->written = data.ftLastWriteTime;
    return true;
}

// A failed read gives 0, just as the end of the file does, so picture_format takes a read error
// for a file cut short.
static unsigned read_file(void *file, unsigned char *buffer, unsigned size)
{
    DWORD read;
    return ReadFile((HANDLE)file, buffer, size, &read, 0) ? read : 0;
}

PictureFormat check_file(const StringField *file)
{
    HANDLE opened = open_file(file);
    if (opened == INVALID_HANDLE_VALUE)
        return FORMAT_NONE;
    const ByteSource source = {read_file, opened};
    PictureFormat format = picture_format(&source);
    CloseHandle(opened);
    return format;
}
