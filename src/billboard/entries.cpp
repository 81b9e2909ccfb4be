#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "billboard.h"

extern "C" {

PELWICK_BYTE WINAPI BBDisplayInit(HWND parent, int x, int y, int width, int height)
{
    return billboard_init(parent, x, y, width, height);
}

BOOL WINAPI BBDisplayUnInit(void)
{
    return billboard_uninit();
}

BOOL WINAPI BBDisplayShow(BOOL show)
{
    return billboard_show(show);
}

BOOL WINAPI BBDisplayRepaint(void)
{
    return billboard_repaint();
}

BOOL WINAPI BBDisplaySetFile(const char *path)
{
    return billboard_set_file(path, 0);
}

BOOL WINAPI BBDisplaySetFileW(const WCHAR *path)
{
    return billboard_set_file(0, path);
}

BOOL WINAPI BBDisplaySetBkgdColor(COLORREF color)
{
    return billboard_set_color(color);
}

HWND WINAPI BBDisplayGetCtrlHandle(void)
{
    return billboard_window();
}

BOOL WINAPI BBDisplayStandBehind(HWND window)
{
    return billboard_stand_behind(window);
}
}
