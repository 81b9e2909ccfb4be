/*
 * Blocks the calling thread in Sleep for the given milliseconds.
 */
#define PELWICK_BUILDING
#include "../../include/pelwick.h"

extern "C" void WINAPI DelayEx(DWORD milliseconds)
{
    Sleep(milliseconds);
}
