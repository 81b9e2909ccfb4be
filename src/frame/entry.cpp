#include <windows.h>

// The library runs without a C run-time: this is its entry point.  What the
// run-time start-up would do that a caller can see is done here: the loading
// thread's x87 unit is put to double precision before DllMain runs.
static void set_double_precision()
{
    unsigned short control;
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    control = (unsigned short)((control & ~0x0300) | 0x0200);
    __asm__ __volatile__("fldcw %0" : : "m"(control));
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

extern "C" BOOL WINAPI PelwickEntry(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        set_double_precision();
    return DllMain(instance, reason, reserved);
}
