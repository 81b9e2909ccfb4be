#include "element.h"
#include "../util/platform.h"

const char elementClass[] = "STATIC";

void element_reset(ElementWindow *element, HWND parent, int x, int y, int width, int height)
{
    element->parent = parent;
    element->hwnd = 0;
    element->x = x;
    element->y = y;
    element->width = width;
    element->height = height;
    element->oldWndProc = 0;
    element->anchor = 0;
    element->offset.x = element->offset.y = 0;
    element->shown = false;
}

// Tool windows: an element owned by the desktop has no owner of its own,
// and the taskbar would give it a button bearing its identity title.
bool element_create(ElementWindow *element, const char *title, DWORD style)
{
    if (!element->parent)
        return false;
    element->hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, elementClass, title, style, element->x, element->y,
                                    element->width, element->height, element->parent, 0, 0, 0);
    return element->hwnd != 0;
}

bool element_subclass(ElementWindow *element, WNDPROC procedure)
{
    element->oldWndProc = (WNDPROC)SetWindowLongPtrA(element->hwnd, GWLP_WNDPROC, (LONG_PTR)procedure);
    if (element->oldWndProc)
        return true;
    DestroyWindow(element->hwnd);
    element->hwnd = 0;
    return false;
}

LRESULT element_repaint(const ElementWindow *element)
{
    if (!element->hwnd)
        return 0;
    return SendMessageA(element->hwnd, WM_PAINT, 0, 0);
}

void element_place(const ElementWindow *element)
{
    if (element->hwnd)
        MoveWindow(element->hwnd, element->x, element->y, element->width, element->height, TRUE);
}

void element_bring_to_front(const ElementWindow *element)
{
    if (element->hwnd)
        SetForegroundWindow(element->hwnd);
}

BOOL element_destroy(ElementWindow *element)
{
    if (!element->hwnd)
        return 0;
    ShowWindow(element->hwnd, SW_HIDE);
    BOOL destroyed = DestroyWindow(element->hwnd);
    element->hwnd = 0;
    return destroyed;
}

typedef UINT(WINAPI *GetDpiForWindowProcedure)(HWND);

int element_dpi(const ElementWindow *element)
{
    GetDpiForWindowProcedure dpiForWindow =
        (GetDpiForWindowProcedure)(void (*)())system_function("user32.dll", "GetDpiForWindow");
    if (dpiForWindow) {
        DWORD process = 0;
        GetWindowThreadProcessId(element->parent, &process);
        UINT dpi = dpiForWindow(process == GetCurrentProcessId() ? element->parent : element->hwnd);
        if (dpi)
            return (int)dpi;
    }
    HDC screen = GetDC(0);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(0, screen);
    return dpi > 0 ? dpi : 96;
}

static LONG owner_style(const ElementWindow *element)
{
    return element->parent ? GetWindowLongA(element->parent, GWL_EXSTYLE) : 0;
}

bool owner_reads_right_to_left(const ElementWindow *element)
{
    return (owner_style(element) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0;
}

bool owner_mirrored(const ElementWindow *element)
{
    return (owner_style(element) & WS_EX_LAYOUTRTL) != 0;
}

LRESULT element_pass_on(const ElementWindow *element, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = element->oldWndProc;
    // A window can outlive its record: one that its UnInit could not
    // destroy (made by another thread) before the next Init cleared the
    // record.  Its class procedure is the one we replaced.
    if (!procedure)
        procedure = (WNDPROC)GetClassLongPtrA(window, GCLP_WNDPROC);
    return CallWindowProcA(procedure, window, message, wParam, lParam);
}
