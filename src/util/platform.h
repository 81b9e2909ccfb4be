#ifndef PELWICK_PLATFORM_H
#define PELWICK_PLATFORM_H

#include <windows.h>

// VER_PLATFORM_WIN32_WINDOWS on the 9x family, VER_PLATFORM_WIN32_NT on NT.
DWORD platform_id();

inline bool nt_family()
{
    return platform_id() == VER_PLATFORM_WIN32_NT;
}

// Whether the person at the machine has high contrast on.  A system that
// does not know the question answers no, and then it is off.
bool high_contrast();

// A library of the system's, loaded from the system folder by its full
// path, or 0.  Never by its bare name: the search for a bare name looks in
// the installer's own folder and the current one (a Downloads folder full
// of other downloads) before or after the system's, and a file planted
// there under that name would run inside the installer.
HMODULE system_library(const char *name);

// A function of a system library the process has loaded, looked up at the
// time of the call: those that Windows 95 lacks are never imported, so the
// library loads there, and a missing one gives 0.
FARPROC system_function(const char *library, const char *name);

// This library's own module.
HMODULE library_module();

#endif
