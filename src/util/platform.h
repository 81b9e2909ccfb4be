#ifndef PELWICK_PLATFORM_H
#define PELWICK_PLATFORM_H

#include <windows.h>

// VER_PLATFORM_WIN32_WINDOWS on the 9x family, VER_PLATFORM_WIN32_NT on NT.
DWORD platform_id();

inline bool nt_family()
{
    return platform_id() == VER_PLATFORM_WIN32_NT;
}

// A function of a system library the process has loaded, looked up at the
// time of the call: those that Windows 95 lacks are never imported, so the
// library loads there, and a missing one gives 0.
FARPROC system_function(const char *library, const char *name);

#endif
