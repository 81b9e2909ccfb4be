/*
 * Sends the chosen setting and colour messages straight to each top-level window this process
 * owns, and returns once their window procedures have handled them.
 */
#include "announce.h"

static BOOL CALLBACK announce_to(HWND window, LPARAM announcement)
{
    DWORD process;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return TRUE;
    if (announcement & ANNOUNCE_SETTING)
        SendMessageA(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    if (announcement & ANNOUNCE_COLOURS)
        SendMessageA(window, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

void announce_contrast_change(Announcement announcement)
{
    EnumWindows(announce_to, announcement);
}
