#include <windows.h>

#include "../util/fpu.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

// The library runs without a C run-time: this is its entry point.  What the
// run-time start-up would do that a caller can see is done here: the loading
// thread's x87 unit is put to double precision before DllMain runs.
extern "C" BOOL WINAPI PelwickEntry(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        fpu_double_precision();
    return DllMain(instance, reason, reserved);
}
