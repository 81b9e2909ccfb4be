#include "platform.h"

DWORD platform_id()
{
    OSVERSIONINFOA version;
    memset(&version, 0, sizeof version);
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    return version.dwPlatformId;
}

bool high_contrast()
{
    HIGHCONTRASTA contrast;
    memset(&contrast, 0, sizeof contrast);
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

HMODULE system_library(const char *name)
{
    char path[MAX_PATH];
    UINT folder = GetSystemDirectoryA(path, MAX_PATH);
    int length = lstrlenA(name);
    // The sum leaves room for a separator and the terminator: a folder of 19 characters and a name
    // of 9 take 30 bytes.
    if (!folder || folder + 1 + length >= MAX_PATH)
        return 0;
    if (path[folder - 1] != '\\')
        path[folder++] = '\\';
    // The bound is inclusive so that the terminator is copied too.
    for (int i = 0; i <= length; i++)
        path[folder + i] = name[i];
    return LoadLibraryA(path);
}

FARPROC system_function(const char *library, const char *name)
{
    HMODULE module = GetModuleHandleA(library);
    return module ? GetProcAddress(module, name) : 0;
}

extern "C" IMAGE_DOS_HEADER __ImageBase;

HMODULE library_module()
{
    return (HMODULE)&__ImageBase;
}
