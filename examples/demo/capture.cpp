/*
 * Copies a rectangle of the desktop into memory through GDI and hands it to the PNG writer.
 * capture_screen returns an empty vector when the rectangle is refused or no bitmap can be made,
 * and save_screen turns that into false. run_for pumps messages, so calling it before a capture
 * gives this thread's windows time to paint.
 */
#include "capture.h"

#include "png.h"

// An area must lie on the screen: a window that has just closed leaves no
// rectangle to read, and an area bigger than the screen is a mistake.
static bool on_screen(const RECT &area)
{
    RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (screen.right <= screen.left) // a system without the virtual screen's metrics
        screen = screen_rect();
    RECT inside;
    // An empty overlap makes IntersectRect return zero, so an area without width or height is
    // refused too.
    return IntersectRect(&inside, &area, &screen) && EqualRect(&inside, &area);
}

std::vector<BYTE> capture_screen(const RECT &area)
{
    int width = area.right - area.left, height = area.bottom - area.top;
    if (!on_screen(area))
        return std::vector<BYTE>();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height stores the rows top-down, the order callers expect.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void *bits = nullptr;
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) {
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return std::vector<BYTE>();
    }
    HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GDI may still hold the blit in its batch; it must be finished before bits is read directly.
    GdiFlush();
    // The section owns the memory behind bits, so the pixels are copied out before it is deleted.
    std::vector<BYTE> pixels((BYTE *)bits, (BYTE *)bits + (size_t)width * height * 4);
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool save_screen(const std::string &path, const RECT &area)
{
    std::vector<BYTE> pixels = capture_screen(area);
    return !pixels.empty() &&
           write_png(path.c_str(), pixels.data(), area.right - area.left, area.bottom - area.top);
}

RECT screen_rect()
{
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return screen;
}

void run_for(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    // The unsigned difference survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // The 10 ms limit gets the deadline checked even when no message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
