/*
 * Opens a picture file, takes its size and write time, and tells its format, from a path held in
 * ANSI or wide characters. The wide open and both attribute calls are looked up in kernel32.dll at
 * run time, so a system without them gives a failure that callers can handle. check_file joins
 * open_file to picture_format by lending it the handle through a ByteSource, while file_stamp
 * works from the path alone.
 */
#include "decode.h"
#include "../util/platform.h"

typedef HANDLE(WINAPI *CreateFileWProcedure)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                             HANDLE);
typedef BOOL(WINAPI *GetFileAttributesExAProcedure)(LPCSTR, GET_FILEEX_INFO_LEVELS, LPVOID);
typedef BOOL(WINAPI *GetFileAttributesExWProcedure)(LPCWSTR, GET_FILEEX_INFO_LEVELS, LPVOID);

// The checks run only where the imaging component is, on the NT family,
// which takes every share mode.
HANDLE open_file(const PathField *file)
{
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    if (!file->isWide)
        return CreateFileA(file->ansi, GENERIC_READ, share, 0, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, 0);
    CreateFileWProcedure createFileW =
        (CreateFileWProcedure)(void (*)())system_function("kernel32.dll", "CreateFileW");
    if (!createFileW)
        return INVALID_HANDLE_VALUE;
    return createFileW(file->wide, GENERIC_READ, share, 0, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, 0);
}

// Windows 95 has neither: there every painting loads the file anew.
bool file_stamp(const PathField *file, FileStamp *stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    BOOL found = FALSE;
    if (file->isWide) {
        GetFileAttributesExWProcedure attributesW =
            (GetFileAttributesExWProcedure)(void (*)())system_function("kernel32.dll",
                                                                       "GetFileAttributesExW");
        found = attributesW && attributesW(file->wide, GetFileExInfoStandard, &data);
    } else {
        GetFileAttributesExAProcedure attributesA =
            (GetFileAttributesExAProcedure)(void (*)())system_function("kernel32.dll",
                                                                       "GetFileAttributesExA");
        found = attributesA && attributesA(file->ansi, GetFileExInfoStandard, &data);
    }
    // data is filled only by a call that succeeded, so found is tested before the attributes. A
    // directory has attributes too, but is no picture file.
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

PictureFormat check_file(const PathField *file)
{
    HANDLE opened = open_file(file);
    if (opened == INVALID_HANDLE_VALUE)
        return FORMAT_NONE;
    // picture_format keeps neither the source nor the handle after it returns, so both can live
    // just for this call.
    const ByteSource source = {read_file, opened};
    PictureFormat format = picture_format(&source);
    CloseHandle(opened);
    return format;
}
