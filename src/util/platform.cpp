#include "platform.h"

DWORD platform_id()
{
    OSVERSIONINFOA version;
    memset(&version, 0, sizeof version);
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    return version.dwPlatformId;
}

FARPROC system_function(const char *library, const char *name)
{
    HMODULE module = GetModuleHandleA(library);
    return module ? GetProcAddress(module, name) : 0;
}
